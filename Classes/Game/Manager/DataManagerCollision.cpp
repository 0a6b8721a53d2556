// Which objects the runner is tested against each frame, in which order, and when it has left
// the course vertically.
#include "Classes/Game/Data/CollisionLogic.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Classes/Game/Manager/DataManager.h"

namespace {
constexpr float kPitLine = 144.5f;  // below: fell into a pit
constexpr float kSkyLine = 568.0f;  // above: flew out of the top
}  // namespace

// Sweeps the span from the runner's back in the previous frame to its front now, so a fast step
// cannot jump over an object. The walk may stop at the first column beyond the front because
// columns ascend; objects behind are skipped one by one since their widths differ. With a previous
// x of 1000 and bodyBack 10, an object at 950 that is 32 wide ends at 982, before 990, and is
// skipped.
template <typename T>
bool DataManager::checkCollision(const DataMatrix<T>& activeMap, PlayerData& p,
                                 const PlayerData& previous, Point2D& hit) {
    const float back = previous.positionX - p.bodyBack;
    const float front = p.positionX + p.bodyFront;
    for (const auto& [column, objects] : activeMap) {
        if (static_cast<float>(column) > front) {
            break;
        }
        for (const auto& [index, object] : objects) {
            if (object.position.x + DataHandler::getObjectsSize(object).width < back) {
                continue;
            }
            if (CollisionLogic::checkPlayerCollision(object, p, previous, hit)) {
                return true;
            }
        }
    }
    return false;
}

// Tests the present position only, with no sweep from the previous frame. The scan reaches the
// right edge of the view instead of the runner's front, and nothing behind is filtered out.
template <typename T>
bool DataManager::checkCollision(const DataMatrix<T>& activeMap, PlayerData& p, Point2D& hit) {
    const float viewRight = scrolled + CourseGeometry::kDesignWidth;
    for (const auto& [column, objects] : activeMap) {
        if (static_cast<float>(column) > viewRight) {
            break;
        }
        for (const auto& [index, object] : objects) {
            if (CollisionLogic::checkPlayerCollision(object, p, hit)) {
                return true;
            }
        }
    }
    return false;
}

// Chosen over the template for ghosts because a plain function wins an equal match.
bool DataManager::checkCollision(const DataMatrix<GhostData>& ghosts, PlayerData& p, Point2D& hit) {
    const float viewRight = scrolled + CourseGeometry::kDesignWidth;
    for (const auto& [column, objects] : ghosts) {
        if (static_cast<float>(column) > viewRight) {
            break;
        }
        for (const auto& [index, ghost] : objects) {
            if (CollisionLogic::checkPlayerCollision(ghost, p, hit)) {
                if (ghost.type == 11) {
                    showGhost(ghost);  // a hidden ghost that caught the runner shows itself
                }
                return true;
            }
        }
    }
    return false;
}

// Returns true for a hit. Surfaces come first, then hazards, then the vertical limits, and the
// first hit stops the later tests. lastHit is overwritten on every call, so it has a meaning only
// after true.
bool DataManager::checkCollision(PlayerData& p, const PlayerData& previous) {
    // Standing has to be found again each frame; updatePlayer compares this flag with the earlier
    // copy to detect landing and leaving a surface.
    p.isWalking = false;
    p.isDamaged = false;
    p.isBumped = false;
    bool result = false;
    Point2D hit(0.0f, 0.0f);
    if (!activeObjects) {
        result = checkGoBeyond(p, hit);
        lastHit = hit;
        return result;
    }
    const ObjectsData& active = *activeObjects;

    const float front = p.positionX + p.bodyFront;
    for (const auto& [key, ground] : active.grounds) {
        if (static_cast<float>(key) > front) {
            break;
        }
        if (CollisionLogic::checkPlayerCollision(ground, p, previous, hit)) {
            result = true;
            break;
        }
    }
    result = result || checkCollision(active.bars, p, previous, hit);
    result = result || checkCollision(active.scaffolds, p, previous, hit);
    result = result || checkCollision(active.blocks, p, previous, hit);
    // Placed outside the result chain so that a bump is reported even when the same frame has
    // already produced a hit, and at most once per call.
    if (p.isBumped && delegate) {
        delegate->boundPlayer();
    }
    result = result || checkCollision(active.triangles, p, hit);
    result = result || checkCollision(active.spikes, p, hit);
    result = result || checkCollision(active.bombs, p, hit);
    result = result || checkCollision(active.ghosts, p, hit);
    result = result || checkCollision(active.fires, p, hit);
    result = result || checkCollision(active.missiles, p, hit);
    result = result || checkGoBeyond(p, hit);
    lastHit = hit;
    return result;
}

// Both limits are strict, so a runner exactly on a line is still on the course. The hit is put on
// the crossed line: y 140 reports 144.5.
bool DataManager::checkGoBeyond(PlayerData& p, Point2D& hit) {
    if (p.positionY < kPitLine) {
        hit = Point2D(p.positionX, kPitLine);
        return true;
    }
    if (p.positionY > kSkyLine) {
        hit = Point2D(p.positionX, kSkyLine);
        return true;
    }
    return false;
}

// Keeps the whole body under the sky line during movies. With bodyHeight 40 the limit is 528, so y
// 530 at velocity 200 becomes 528 at -200. On true the callers skip checkCollision for that frame
// and report the bump themselves.
bool DataManager::checkCeilInMovie(PlayerData& p) {
    const float top = kSkyLine - p.bodyHeight;
    if (p.positionY > top) {
        p.positionY = top;
        p.velocityY = -p.velocityY;
        p.isBumped = true;
        return true;
    }
    return false;
}
