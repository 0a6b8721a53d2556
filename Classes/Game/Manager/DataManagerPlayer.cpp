// The runner in the run: creation, touches, animation decisions, springs and action types.
#include "Classes/Game/Data/CollisionLogic.h"
#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Data/StageCodes.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/PresentationCodes.h"

namespace {
using namespace PlayerAnimation;
using StageCodes::kFly;
using StageCodes::kMultiJump;
using StageCodes::kSingleJump;
}  // namespace

// Creates the runner once: when one already exists the call returns false and leaves its state
// alone, so a repeated call cannot reset a run in progress.
bool DataManager::initPlayer() {
    if (player) {
        return false;
    }
    player = std::make_unique<PlayerData>();
    PlayerLogic::initPlayer(*player);
    return true;
}

// What a press does depends on the runner's action type. In each branch the state changes first
// and the animation follows; a press is ignored while touches are disabled or no runner exists.
void DataManager::touchBegan() {
    if (!isTouchEnabled || !player) {
        return;
    }
    PlayerData& p = *player;
    switch (p.actionType) {
        case kMultiJump:
            PlayerLogic::setPlayerJump(p);
            animatePlayer(JUMP);
            showJumpEffect(p);
            break;
        case kFly:
            PlayerLogic::setPlayerFly(p);
            animatePlayer(FLY);
            break;
        case kSingleJump:
            // Only this branch asks first: a refused press changes neither state nor animation,
            // whereas the multi jump and fly branches act without a condition here.
            if (PlayerLogic::canPlayerJump(p)) {
                PlayerLogic::setPlayerJump(p);
                animatePlayer(JUMP);
            }
            break;
        default:
            break;
    }
}

void DataManager::touchEnded() {
    if (!isTouchEnabled || !player) {
        return;
    }
    PlayerData& p = *player;
    // A release counts only in flight. Without the isFlying test, letting go after the flight has
    // ended would start another fall.
    if (p.actionType == kFly && p.isFlying) {
        PlayerLogic::setPlayerFall(p);
        animatePlayer(FALL);
    }
}

// Picks the animation by comparing the runner with the snapshot `previous`, because a landing or a
// step off a surface shows only as a change of isWalking. False before and true now gives WALK,
// for instance.
void DataManager::updatePlayer(PlayerData& p, const PlayerData& previous) {
    setPlayerPositionY(p.positionY);
    const bool landed = !previous.isWalking && p.isWalking;
    const bool leftSurface = previous.isWalking && !p.isWalking;
    if (p.actionType == kSingleJump || p.actionType == kMultiJump) {
        if (landed) {
            animatePlayer(WALK);
        } else if (leftSurface && !PlayerLogic::isPlayerJumping(p)) {
            PlayerLogic::setPlayerDrop(p);
            animatePlayer(DROP);
        } else if (p.isFlying) {
            // Flight does not go on under a jump type: isFlying still being set becomes a drop,
            // even if no surface was left in this update.
            PlayerLogic::setPlayerDrop(p);
            animatePlayer(DROP);
        }
    } else if (p.actionType == kFly) {
        if (landed) {
            animatePlayer(WALK);
        } else if (leftSurface && !p.isFlying) {
            PlayerLogic::setPlayerFall(p);
            animatePlayer(FALL);
        } else if (p.isFlying) {
            showFlyEffect(p);
            // The effect is shown on each flying update, but the animation starts here only on the
            // update where the action type became kFly, so it is not restarted each time.
            if (previous.actionType != kFly) {
                animatePlayer(FLY);
            }
        }
    }
}

// Expands at most one spring per call and returns whether it did. Expanded springs are skipped, so
// one the runner still touches cannot launch it again.
bool DataManager::checkSprings(PlayerData& p) {
    if (!activeObjects) {
        return false;
    }
    const float front = p.positionX + p.bodyFront;
    for (auto& [column, springs] : activeObjects->springs) {
        if (static_cast<float>(column) > front) {
            break;  // columns ascend: every later one is beyond the runner's front too
        }
        for (auto& [index, spring] : springs) {
            if (!spring.isExpanded && CollisionLogic::checkPlayerCollision(spring, p)) {
                expandSpring(spring, p);
                return true;
            }
        }
    }
    return false;
}

void DataManager::expandSpring(SpringData& spring, PlayerData& p) {
    switch (p.actionType) {
        case kSingleJump:
        case kMultiJump:
            PlayerLogic::setPlayerSpringJump(p);
            animatePlayer(JUMP);
            break;
        case kFly:
            PlayerLogic::setPlayerSpringFly(p);
            animatePlayer(FLY);
            break;
        default:
            break;
    }
    // Set for any action type and before the delegate is called, so the delegate gets a spring
    // already marked as expanded.
    spring.isExpanded = true;
    if (objectsDelegate) {
        objectsDelegate->expandSpring(spring);
    }
}

void DataManager::setFirstActionType(PlayerData& p) {
    // A stage without any switcher (empty or rejected) keeps the single jump and the first look.
    int backgroundType = 0;
    if (objectsData && !objectsData->switchers.empty()) {
        const SwitcherData& first = objectsData->switchers.begin()->second;
        p.actionType = first.actionType;
        backgroundType = first.backgroundType;
    }
    if (delegate) {
        delegate->initBackGrounds(backgroundType);
    }
}

bool DataManager::checkCurrentActionType(PlayerData& p) {
    if (!activeObjects) {
        return false;
    }
    const float front = p.positionX + p.bodyFront;
    for (const auto& [key, switcher] : activeObjects->switchers) {
        // A switcher takes effect once its key is strictly less than the runner's front: with key
        // 500, a front of 500 changes nothing and 500.5 does.
        if (switcher.actionType != p.actionType && static_cast<float>(key) < front) {
            p.actionType = switcher.actionType;
            return true;
        }
    }
    return false;
}
