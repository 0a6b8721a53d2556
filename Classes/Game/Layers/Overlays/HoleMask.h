#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Rect2D.h"

// The quads of a solid colour over a rectangle except for a round hole: drawn untextured, so
// the spotlight costs no off-screen pass and shares a batch with the other solid layers.
// The disc is cut into kBands horizontal bands (its edge is a regular polygon of 2 x kBands
// corners); left and right of each band, and below and above the disc, the colour fills the
// rectangle exactly. The hole's edge is a ring one `feather` wide, centred on the radius,
// whose alpha rises from 0 inside to full outside, so the edge stays round and soft without
// a texture. Positions are in the rectangle's own space (design units, y up).
class HoleMask {
  public:
    static constexpr int kBands = 48;

    // Corners in the engine's quad order (top-left, bottom-left, top-right, bottom-right:
    // triangles 0-1-2 and 2-1-3), each with the colour's alpha there (255: full colour).
    struct Quad {
        Point2D pos[4];
        std::uint8_t alpha[4] = {255, 255, 255, 255};
    };

    // Replaces the quads. A radius of 0 or less leaves no hole; an empty rectangle gives no
    // quads. The centre may lie anywhere, inside the rectangle or not; nothing is drawn
    // outside it. Where the edge crosses the rectangle's border it is hard for one band.
    void build(const Rect2D& area, const Point2D& centre, float radius, float feather);
    // Capacity is kept, so rebuilding for a new radius allocates nothing after the first.
    const std::vector<Quad>& getQuads() const { return quads; }

  private:
    void addRect(float left, float bottom, float right, float top);
    // The colour between the area's left (or right) border and the chord from (xa, ya) to
    // (xb, yb), ya < yb, within the area.
    void addBandSide(float ya, float yb, float xa, float xb, bool left);
    void addRingSegment(const Point2D (&inner)[2], const Point2D (&outer)[2]);

    Rect2D bounds;
    std::vector<Quad> quads;
};
