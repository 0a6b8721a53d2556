#pragma once

#include <limits>

#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Manager/DataManager.h"

// The smallest room the runner keeps along a run, in course units, measured after every update
// with the collision rules' own shapes:
// - hazards (triangles, spikes, bombs, ghosts, flames, missiles): the distance from the hazard's
//   centre to the runner's probe point less the two radii, or the vertical gap when the hazard
//   lies wholly above the head or below the feet (what the kill test compares with 0);
// - walls (the left faces of grounds, bars, scaffolds and blocks): while the runner is in the
//   air with its body across a face's x, how far its feet pass above the face's killing corner
//   or its head below the face's underside, whichever is larger.
// Negative values cannot occur on a run that goes on; infinity means nothing was near.
class Clearance {
  public:
    void observe(const DataManager& run);

    float getHazards() const { return hazards_; }
    float getWalls() const { return walls_; }
    float getSmallest() const { return hazards_ < walls_ ? hazards_ : walls_; }

    // The kill test's margin for one hazard centre and size (units).
    static float hazardMargin(const Point2D& centre, float width, float height,
                              const PlayerData& p);

  private:
    void hazard(const Point2D& centre, float width, float height, const PlayerData& p);
    void wall(float x, float killTop, float killBottom, const PlayerData& p);

    float hazards_ = std::numeric_limits<float>::infinity();
    float walls_ = std::numeric_limits<float>::infinity();
};
