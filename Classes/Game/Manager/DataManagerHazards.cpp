// Moving and hiding hazards in the run; every change is passed to the objects layer.
#include <cmath>

#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Classes/Game/Manager/DataManager.h"

namespace {
constexpr float kRunSpeed = 180.0f;  // units/s, how fast the check lines move
constexpr float kMiddleOfView = 160.0f;
}  // namespace

// Hides ghosts whose column the middle line has crossed in this frame. The window includes its
// left end and excludes its right, so adjoining windows do not handle a column twice. With
// scrolled 1000, dt 0.05 and weight 1 it is 1151 up to 1160: column 1155 qualifies, column 1160
// waits for the next frame.
void DataManager::checkGhostHidden(float dt) {
    if (!activeObjects || activeObjects->ghosts.empty()) {
        return;
    }
    const float line = scrolled + kMiddleOfView;
    const float previousLine = line - dt * kRunSpeed * scrollWeight;
    auto& ghosts = activeObjects->ghosts;
    // Columns before the previous line cannot qualify; start the walk at the first that may.
    auto it = ghosts.begin();
    // Converting a float outside the int range is undefined, and beyond 2^24 floats no longer hold
    // every integer. Such values, and NaN, walk from the beginning instead; the window test below
    // still decides. The floor keeps the start from passing a qualifying column.
    if (previousLine > -16777216.0f && previousLine < 16777216.0f) {
        it = ghosts.lower_bound(static_cast<int>(std::floor(previousLine)));
    }
    for (; it != ghosts.end(); ++it) {
        const float key = static_cast<float>(it->first);
        if (key >= line) {
            break;
        }
        if (previousLine <= key) {
            for (const auto& [index, ghost] : it->second) {
                // Only the layer is told. The ghost stays in the active set and is still passed to
                // the collision test, which shows it again on a hit.
                if (ghost.type == 11) {
                    hideGhost(ghost);
                }
            }
        }
    }
}

// Type 1 drifts and types 21 to 23 turn; other types, including the hiding type 11, are left alone
// here. The column key is not changed by the movement, so it need not match the ghost's present x.
void DataManager::checkGhostAction(float dt) {
    if (!activeObjects) {
        return;
    }
    for (auto& [column, ghosts] : activeObjects->ghosts) {
        for (auto& [index, ghost] : ghosts) {
            if (ghost.type == 1) {
                driftGhost(ghost, dt);
            } else if (ghost.type == 21 || ghost.type == 22 || ghost.type == 23) {
                turnGhost(ghost, dt);
            }
        }
    }
}

// Fires that are not marked as moving are skipped, so the layer gets no call for them.
void DataManager::checkFireAction(float dt) {
    if (!activeObjects) {
        return;
    }
    for (auto& [column, fires] : activeObjects->fires) {
        for (auto& [index, fire] : fires) {
            if (fire.isMoving) {
                moveFire(fire, dt);
            }
        }
    }
}

void DataManager::checkMissileAction(float dt) {
    if (!activeObjects) {
        return;
    }
    for (auto& [column, missiles] : activeObjects->missiles) {
        for (auto& [index, missile] : missiles) {
            moveMissile(missile, dt);
        }
    }
}

// The data moves first, so the layer receives the new state. The layer is optional and the data
// advances without it, which keeps collisions independent of the display. Fires and missiles
// follow the same order.
void DataManager::driftGhost(GhostData& ghost, float dt) {
    DataHandler::driftGhost(ghost, dt, scrollWeight);
    if (objectsDelegate) {
        objectsDelegate->driftGhost(ghost);
    }
}

void DataManager::turnGhost(GhostData& ghost, float dt) {
    DataHandler::turnGhost(ghost, dt);  // rings turn at their own pace, whatever the weight
    if (objectsDelegate) {
        objectsDelegate->turnGhost(ghost);
    }
}

void DataManager::moveFire(FireData& fire, float dt) {
    DataHandler::moveFire(fire, dt, scrollWeight);
    if (objectsDelegate) {
        objectsDelegate->moveFire(fire);
    }
}

void DataManager::moveMissile(MissileData& missile, float dt) {
    DataHandler::moveMissile(missile, dt, scrollWeight);
    if (objectsDelegate) {
        objectsDelegate->moveMissile(missile);
    }
}

void DataManager::hideGhost(const GhostData& ghost) {
    if (objectsDelegate) {
        objectsDelegate->hideGhost(ghost);
    }
}

void DataManager::showGhost(const GhostData& ghost) {
    if (objectsDelegate) {
        objectsDelegate->showGhost(ghost);
    }
}

// Rings once when the right edge of the view reaches the marker. If that edge is at 2000 with dt
// 0.05 and weight 1, a marker from 1991 up to but not including 2000 rings now. One already behind
// the window is not rung late.
void DataManager::checkBestRecord(float dt) {
    if (!activeObjects) {
        return;
    }
    BestRecord& marker = activeObjects->bestRecord;
    if (!DataHandler::getIsActive(marker) || marker.isPassed) {
        return;
    }
    const float line = scrolled + CourseGeometry::kDesignWidth;
    const float previousLine = line - dt * kRunSpeed * scrollWeight;
    const float x = static_cast<float>(marker.positionX);
    if (previousLine <= x && x < line) {
        // Set through the reference into the active data, and also when no delegate listens, so
        // the marker is finished either way.
        marker.isPassed = true;
        if (delegate) {
            delegate->ringBestRecordSoundEffect();
        }
    }
}
