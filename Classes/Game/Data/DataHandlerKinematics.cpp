/*
 * Sets the starting motion of ghosts, fires and missiles and advances it frame by frame. The
 * initBufferData overloads fill the run-time fields from the design position, and the weighted
 * variants then recompute the horizontal start for another scroll weight. After that the drift,
 * turn and move methods step those fields by dt, leaving position untouched as the reference for
 * turning heights and ring centres. A ring ghost's place is not stored but derived from its angle
 * on request.
 */
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/StageCodes.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Classes/Game/Manager/TrigonManager.h"

namespace {

using CourseGeometry::kAddEdge;
using CourseGeometry::kRunnerViewX;

// Both ends are excluded, so an x exactly on either edge gets the fixed lead-in time.
bool insideLeadInWindow(float x) {
    return kRunnerViewX < x && x < kAddEdge;
}

// Seconds a drifting ghost or missile has already flown when the run starts, weight 1.
float leadInTime(float x, double divisor, float outside) {
    // The divisor is a closing speed: 210 is the runner's 180 plus a ghost's 30, and 250 is 180
    // plus a missile's 70. A ghost at x 263, if inside the window, gets (263 - 53) / 210 = 1
    // second.
    if (insideLeadInWindow(x)) {
        return static_cast<float>((static_cast<double>(x) - 53.0) / divisor);
    }
    return outside;
}

// The same for a scroll weight: divisor * weight is formed in float.
float weightedLeadInTime(float x, float divisor, float weight) {
    // The weight must not be zero, since it ends up in the divisor. Weight 2 turns 210 into 420
    // and halves the time.
    const float scaled = divisor * weight;
    if (insideLeadInWindow(x)) {
        return static_cast<float>((static_cast<double>(x) - 53.0) / static_cast<double>(scaled));
    }
    return 427.0f / scaled;
}

}  // namespace

void DataHandler::initBufferData(GhostData& ghost) {
    switch (ghost.type) {
        case StageCodes::kGhostDrifting: {
            ghost.currentY = ghost.position.y;
            ghost.velocityY = 25.0f;
            ghost.currentX = ghost.position.x;
            ghost.velocityX = -30.0f;
            const float t = leadInTime(ghost.position.x, 210.0, 2.0333333f);
            // velocityX is negative, so this moves the start to the right. Outside the window,
            // 2.0333 s at 30 units/s puts a ghost designed at x 1000 at 1061.
            ghost.currentX = ghost.currentX - ghost.velocityX * t;
            ghost.pauseTime = 0.0f;
            break;
        }
        case StageCodes::kGhostRingOfTwo:
            ghost.radius = 70.0f;
            ghost.angularSpeed = 90.0f;
            // Angles are appended, so running this twice on one record would double the ring's
            // ghosts.
            ghost.angles.push_back(90.0f);
            ghost.angles.push_back(270.0f);
            break;
        case StageCodes::kGhostRingOfSixteen:
            ghost.radius = 170.0f;
            ghost.angularSpeed = 40.0f;
            // Four groups a quarter turn apart, with 9 degrees between neighbours: 0, 9, 18, 27,
            // then 90, 99 and so on.
            for (int base : {0, 90, 180, 270}) {
                for (int step = 0; step < 4; ++step) {
                    ghost.angles.push_back(static_cast<float>(base + 9 * step));
                }
            }
            break;
        case StageCodes::kGhostRingOfTwentyFour:
            ghost.radius = 170.0f;
            ghost.angularSpeed = 40.0f;
            for (int base : {0, 90, 180, 270}) {
                for (int step = 0; step < 6; ++step) {
                    ghost.angles.push_back(static_cast<float>(base + 9 * step));
                }
            }
            break;
        default:
            break;
    }
}

void DataHandler::initBufferData(FireData& fire) {
    if (fire.isMoving) {
        fire.currentY = fire.position.y;
        fire.velocityY = 105.0f;
    }
}

void DataHandler::initBufferData(MissileData& missile) {
    missile.currentX = missile.position.x;
    missile.velocityX = -70.0f;
    const float t = leadInTime(missile.position.x, 250.0, 1.708f);
    missile.currentX = missile.position.x - missile.velocityX * t;
}

// Only the horizontal start and the pause are redone. currentY and velocityY keep what
// initBufferData gave them, so that call has to come first.
void DataHandler::initBufferDataWithWeight(GhostData& ghost, float weight) {
    if (ghost.type != StageCodes::kGhostDrifting) {
        return;
    }
    ghost.currentX = ghost.position.x;
    ghost.velocityX = -30.0f;
    const float t = weightedLeadInTime(ghost.position.x, 210.0f, weight);
    ghost.currentX = ghost.currentX - ghost.velocityX * t;
    ghost.pauseTime = 0.0f;
}

void DataHandler::initBufferDataWithWeight(MissileData& missile, float weight) {
    missile.currentX = missile.position.x;
    missile.velocityX = -70.0f;
    const float t = weightedLeadInTime(missile.position.x, 250.0f, weight);
    missile.currentX = missile.position.x - missile.velocityX * t;
}

void DataHandler::driftGhost(GhostData& ghost, float dt, float weight) {
    // The rest stops horizontal drift as well as bobbing. It is clamped to exactly zero because
    // this test compares with zero, and the frame that ends it still does not move the ghost.
    if (ghost.pauseTime != 0.0f) {
        ghost.pauseTime -= dt * weight;
        if (ghost.pauseTime < 0.0f) {
            ghost.pauseTime = 0.0f;
        }
        return;
    }
    ghost.currentX += ghost.velocityX * dt * weight;
    ghost.currentY += ghost.velocityY * dt * weight;
    const float base = ghost.position.y;
    // Clamping to the turning height and reversing the speed together make the next moving step
    // lead away from the limit, so the turn is not triggered again. At weight 1, the 50 units take
    // 2 seconds.
    if (ghost.currentY >= base + 50.0f) {
        ghost.currentY = base + 50.0f;
        ghost.velocityY = -25.0f;
        ghost.pauseTime = 0.25f;
    } else if (ghost.currentY <= base) {
        ghost.currentY = base;
        ghost.velocityY = 25.0f;
        ghost.pauseTime = 0.25f;
    }
}

void DataHandler::turnGhost(GhostData& ghost, float dt) {
    for (float& angle : ghost.angles) {
        angle += ghost.angularSpeed * dt;
    }
}

void DataHandler::moveFire(FireData& fire, float dt, float weight) {
    fire.currentY += fire.velocityY * dt * weight;
    // The limit applies to the column's bottom, so its tip stops at 480: with 3 segments the
    // bottom turns at 435.
    const float top = static_cast<float>(480 - 15 * fire.count);
    if (fire.currentY >= top) {
        fire.currentY = top;
        fire.velocityY = -105.0f;
    } else if (fire.currentY <= 145.0f) {
        fire.currentY = 145.0f;
        fire.velocityY = 105.0f;
    }
}

void DataHandler::moveMissile(MissileData& missile, float dt, float weight) {
    missile.currentX += missile.velocityX * dt * weight;
}

Point2D DataHandler::calcGhostPosition(const GhostData& ghost, int index) {
    // The cast turns a negative index into a huge one, so one comparison rejects both ends. A
    // ghost without angles yields its design position, not its drifting currentX.
    if (static_cast<unsigned>(index) >= ghost.angles.size()) {
        return ghost.position;
    }
    const float angle = ghost.angles[static_cast<std::size_t>(index)];
    TrigonManager* trigon = TrigonManager::getInstance();
    return ghost.position + Point2D(trigon->cos(angle), trigon->sin(angle)) * ghost.radius;
}
