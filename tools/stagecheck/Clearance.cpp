/*
 * Measures how close a runner comes to being killed, one update at a time. observe() walks the
 * active objects of a run and turns each into round hazards for hazard() or vertical faces for
 * wall(). Those two lower hazards_ and walls_ to the smallest margin seen so far. Nothing resets
 * these minima, so each run needs an object of its own.
 */
#include "tools/stagecheck/Clearance.h"

#include <algorithm>
#include <cmath>

#include "Classes/Game/Data/DataHandler.h"

namespace {
constexpr float kNear = 400.0f;  // units: objects farther than this from the runner are skipped
// Stands in for the underside of a ground, which has none: the gap under it becomes hugely
// negative, so the larger-of-two choice in wall() takes the gap above.
constexpr float kNoFloor = -1.0e9f;
}  // namespace

// The hazard is a circle whose radius is the mean of its half sizes, so 22 by 19 gives 10.25.
// Clear above or below the body, the result is a plain vertical gap, whatever the horizontal
// distance.
float Clearance::hazardMargin(const Point2D& centre, float width, float height,
                              const PlayerData& p) {
    const float R = (width + height) / 4.0f;
    const float feet = p.positionY;
    const float head = p.positionY + p.bodyHeight;
    if (centre.y + R < feet) {
        return feet - (centre.y + R);
    }
    if (head < centre.y - R) {
        return (centre.y - R) - head;
    }
    // The probe circle is as wide as the body and centred on it, which need not be positionX, as
    // the back and front reaches may differ.
    const float r = (p.bodyBack + p.bodyFront) / 2.0f;
    Point2D probe(p.positionX - p.bodyBack + r, 0.0f);
    // The probe sits at the end of the body that the hazard overlaps. With feet at 100, r 10 and a
    // hazard of radius 10.25 centred straight below at 95, the probe is at 110 and the margin 15 -
    // 20.25 = -5.25.
    if (feet <= centre.y + R && centre.y <= feet) {
        probe.y = feet + r;
    } else if (centre.y - R < head && head < centre.y) {
        probe.y = head - r;
    } else {
        probe.y = feet + p.bodyHeight / 2.0f;
    }
    return centre.distance(probe) - (R + r);
}

void Clearance::hazard(const Point2D& centre, float width, float height, const PlayerData& p) {
    if (std::fabs(centre.x - p.positionX) < kNear) {
        hazards_ = std::min(hazards_, hazardMargin(centre, width, height, p));
    }
}

void Clearance::wall(float x, float killTop, float killBottom, const PlayerData& p) {
    if (p.isWalking || x < p.positionX - p.bodyBack || x > p.positionX + p.bodyFront) {
        return;
    }
    const float above = p.positionY - killTop;
    const float below = killBottom - (p.positionY + p.bodyHeight);
    // Passing on one side is enough, hence the larger gap: feet 10 over the corner count as 10
    // although the head is far above the underside.
    walls_ = std::min(walls_, std::max(above, below));
}

void Clearance::observe(const DataManager& run) {
    if (run.getIsInMovie() || !run.getActiveObjects()) {
        return;  // scripted motion: the collision tests do not run
    }
    const PlayerData& p = *run.getPlayer();
    const ObjectsData& a = *run.getActiveObjects();
    for (const auto& [key, g] : a.grounds) {
        // With a height of 50 the killing corner lies at 118 + 50 - 8 = 160.
        wall(g.position.x, 118.0f + g.size.height - 8.0f, kNoFloor, p);
    }
    // Boxes: the killing corner is 2 margins under the top, the underside 1 margin above the
    // bottom (bars and blocks 2, scaffolds 4).
    auto boxes = [&](const auto& matrix, float margin) {
        for (const auto& [column, objects] : matrix) {
            for (const auto& [index, o] : objects) {
                const Size2D size = DataHandler::getObjectsSize(o);
                wall(o.position.x, o.position.y + size.height - 2.0f * margin,
                     o.position.y + margin, p);
            }
        }
    };
    boxes(a.bars, 2.0f);
    boxes(a.scaffolds, 4.0f);
    boxes(a.blocks, 2.0f);
    for (const auto& [column, objects] : a.triangles) {
        for (const auto& [index, o] : objects) {
            // One object is a row of triangles 22 units apart: a count of 3 at x 500 gives centres
            // at 500, 522 and 544.
            for (int i = 0; i < o.count; ++i) {
                hazard(Point2D(o.position.x + 22.0f * static_cast<float>(i), o.position.y), 22.0f,
                       19.0f, p);
            }
        }
    }
    for (const auto& [column, objects] : a.spikes) {
        for (const auto& [index, o] : objects) {
            hazard(o.position, 21.0f, 20.0f, p);
        }
    }
    for (const auto& [column, objects] : a.bombs) {
        for (const auto& [index, o] : objects) {
            hazard(o.position, 17.0f, 20.0f, p);
        }
    }
    for (const auto& [column, objects] : a.ghosts) {
        for (const auto& [index, o] : objects) {
            // The type decides where the centre comes from: the stored position, the current one,
            // or one centre for each angle. Other types add no margin.
            switch (o.type) {
                case 0:
                case 11:
                    hazard(o.position, 21.0f, 20.0f, p);
                    break;
                case 1:
                    hazard(Point2D(o.currentX, o.currentY), 21.0f, 20.0f, p);
                    break;
                case 21:
                case 22:
                case 23:
                    for (int i = 0; i < static_cast<int>(o.angles.size()); ++i) {
                        hazard(DataHandler::calcGhostPosition(o, i), 21.0f, 20.0f, p);
                    }
                    break;
                default:
                    break;
            }
        }
    }
    for (const auto& [column, objects] : a.fires) {
        for (const auto& [index, o] : objects) {
            const float bottom = o.isMoving ? o.currentY : o.position.y;
            // Flames are stacked 15 units high and measured at their middles: from a bottom of
            // 100, two flames have centres at 107.5 and 122.5.
            for (int i = 0; i < o.count; ++i) {
                hazard(Point2D(o.position.x, bottom + (static_cast<float>(i) + 0.5f) * 15.0f),
                       12.0f, 15.0f, p);
            }
        }
    }
    for (const auto& [column, objects] : a.missiles) {
        for (const auto& [index, o] : objects) {
            // Only x is taken from the current state; the height stays that of the stored
            // position.
            hazard(Point2D(o.currentX, o.position.y), 30.0f, 18.5f, p);
        }
    }
}
