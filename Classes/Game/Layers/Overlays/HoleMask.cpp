#include "Classes/Game/Layers/Overlays/HoleMask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// sin and cos of the band edges' angles, from -90 to +90 degrees: band j lies between edges
// j and j + 1, so every band spans the same arc of the edge.
struct BandTable {
    std::array<float, HoleMask::kBands + 1> sine{};
    std::array<float, HoleMask::kBands + 1> cosine{};
    BandTable() {
        for (int j = 0; j <= HoleMask::kBands; ++j) {
            const double angle =
                std::numbers::pi * (static_cast<double>(j) / HoleMask::kBands - 0.5);
            sine[static_cast<std::size_t>(j)] = static_cast<float>(std::sin(angle));
            cosine[static_cast<std::size_t>(j)] = static_cast<float>(std::cos(angle));
        }
        // Exact at the poles and the equator, so neighbouring pieces meet without a seam.
        sine.front() = -1.0f;
        sine.back() = 1.0f;
        cosine.front() = 0.0f;
        cosine.back() = 0.0f;
    }
};

const BandTable& bandTable() {
    static const BandTable table;
    return table;
}

}  // namespace

void HoleMask::build(const Rect2D& area, const Point2D& centre, float radius, float feather) {
    quads.clear();
    bounds = area;
    if (!(area.size.width > 0.0f) || !(area.size.height > 0.0f)) {
        return;
    }
    const float x0 = area.getMinX();
    const float x1 = area.getMaxX();
    const float y0 = area.getMinY();
    const float y1 = area.getMaxY();
    if (!(radius > 0.0f)) {
        addRect(x0, y0, x1, y1);
        return;
    }
    const float halfFeather = std::max(0.0f, feather) * 0.5f;
    const float inner = std::max(0.0f, radius - halfFeather);
    const float outer = radius + halfFeather;

    // Below and above the disc.
    const float bottom = centre.y - outer;
    const float top = centre.y + outer;
    if (bottom > y0) {
        addRect(x0, y0, x1, std::min(bottom, y1));
    }
    if (top < y1) {
        addRect(x0, std::max(top, y0), x1, y1);
    }

    const BandTable& t = bandTable();
    for (std::size_t j = 0; j < static_cast<std::size_t>(kBands); ++j) {
        const float ya = centre.y + outer * t.sine[j];
        const float yb = centre.y + outer * t.sine[j + 1];
        const float wa = outer * t.cosine[j];
        const float wb = outer * t.cosine[j + 1];
        addBandSide(ya, yb, centre.x - wa, centre.x - wb, true);
        addBandSide(ya, yb, centre.x + wa, centre.x + wb, false);
        for (const float side : {-1.0f, 1.0f}) {
            const Point2D in[2] = {
                Point2D(centre.x + side * inner * t.cosine[j], centre.y + inner * t.sine[j]),
                Point2D(centre.x + side * inner * t.cosine[j + 1],
                        centre.y + inner * t.sine[j + 1])};
            const Point2D out[2] = {Point2D(centre.x + side * wa, ya),
                                    Point2D(centre.x + side * wb, yb)};
            addRingSegment(in, out);
        }
    }
}

void HoleMask::addRect(float left, float bottom, float right, float top) {
    Quad q;
    q.pos[0] = Point2D(left, top);
    q.pos[1] = Point2D(left, bottom);
    q.pos[2] = Point2D(right, top);
    q.pos[3] = Point2D(right, bottom);
    quads.push_back(q);
}

void HoleMask::addBandSide(float ya, float yb, float xa, float xb, bool left) {
    const float x0 = bounds.getMinX();
    const float x1 = bounds.getMaxX();
    const float lo = std::max(ya, bounds.getMinY());
    const float hi = std::min(yb, bounds.getMaxY());
    if (!(hi > lo) || !(yb > ya)) {
        return;
    }
    const float slope = (xb - xa) / (yb - ya);
    auto chordX = [&](float y) { return xa + slope * (y - ya); };

    // Cut where the chord crosses the area's left or right border: in each piece the chord
    // lies wholly left of, inside or right of the area, so clamping its ends is exact.
    std::array<float, 4> cuts{lo, hi, hi, hi};
    std::size_t n = 1;
    if (slope != 0.0f) {
        for (const float border : {x0, x1}) {
            const float y = ya + (border - xa) / slope;
            if (y > lo && y < hi) {
                cuts[n++] = y;
            }
        }
    }
    cuts[n++] = hi;
    std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(n));

    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float s = cuts[i];
        const float e = cuts[i + 1];
        if (!(e > s)) {
            continue;
        }
        const float xs = std::clamp(chordX(s), x0, x1);
        const float xe = std::clamp(chordX(e), x0, x1);
        const float edge = left ? x0 : x1;
        if (xs == edge && xe == edge) {
            continue;  // the chord lies beyond this border: nothing of the area is left there
        }
        Quad q;
        if (left) {
            q.pos[0] = Point2D(x0, e);
            q.pos[1] = Point2D(x0, s);
            q.pos[2] = Point2D(xe, e);
            q.pos[3] = Point2D(xs, s);
        } else {
            q.pos[0] = Point2D(xe, e);
            q.pos[1] = Point2D(xs, s);
            q.pos[2] = Point2D(x1, e);
            q.pos[3] = Point2D(x1, s);
        }
        quads.push_back(q);
    }
}

void HoleMask::addRingSegment(const Point2D (&in)[2], const Point2D (&out)[2]) {
    // Only segments wholly inside the area: where the edge crosses the area's border the
    // bands alone draw it, half a feather wider and without the soft ramp (a few pixels).
    for (const Point2D& p : {in[0], in[1], out[0], out[1]}) {
        if (!bounds.containsPoint(p)) {
            return;
        }
    }
    // Triangles (in1, in0, out1) and (out1, in0, out0): the segment of the ring between the
    // two band edges, transparent inside, full colour outside.
    Quad q;
    q.pos[0] = in[1];
    q.pos[1] = in[0];
    q.pos[2] = out[1];
    q.pos[3] = out[0];
    q.alpha[0] = 0;
    q.alpha[1] = 0;
    quads.push_back(q);
}
