// The runner in the run: creation, touches, animation decisions, springs and action types.
#include "Classes/Game/Data/CollisionLogic.h"
#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/PresentationCodes.h"

namespace {
using namespace PlayerAnimation;
// These values are compared with the actionType stored in the switchers, and the movie code tests
// for flying with a plain 2, so they must not be renumbered.
enum Action { SINGLE_JUMP = 0, MULTI_JUMP = 1, FLY_ACTION = 2 };
}  // namespace

// Returns false and leaves the present runner untouched if one exists.
bool DataManager::initPlayer() {
    if (player) {
        return false;
    }
    player = std::make_unique<PlayerData>();
    PlayerLogic::initPlayer(*player);
    return true;
}

// A multi jump is allowed in the air and shows an effect, while a single jump must pass
// canPlayerJump. Flying lasts until the touch ends. Scripted stages block input by clearing
// isTouchEnabled.
void DataManager::touchBegan() {
    if (!isTouchEnabled || !player) {
        return;
    }
    PlayerData& p = *player;
    switch (p.actionType) {
        case MULTI_JUMP:
            PlayerLogic::setPlayerJump(p);
            animatePlayer(JUMP);
            showJumpEffect(p);
            break;
        case FLY_ACTION:
            PlayerLogic::setPlayerFly(p);
            animatePlayer(FLY);
            break;
        case SINGLE_JUMP:
            if (PlayerLogic::canPlayerJump(p)) {
                PlayerLogic::setPlayerJump(p);
                animatePlayer(JUMP);
            }
            break;
        default:
            break;
    }
}

// Only flying depends on how long the touch is held; both jump actions ignore the release.
void DataManager::touchEnded() {
    if (!isTouchEnabled || !player) {
        return;
    }
    PlayerData& p = *player;
    if (p.actionType == FLY_ACTION && p.isFlying) {
        PlayerLogic::setPlayerFall(p);
        animatePlayer(FALL);
    }
}

// Chooses at most one animation from the difference between the frame's start and end, so previous
// must be copied before the runner moves. Only y is published; x is left to the callers.
void DataManager::updatePlayer(PlayerData& p, const PlayerData& previous) {
    setPlayerPositionY(p.positionY);
    const bool landed = !previous.isWalking && p.isWalking;
    const bool leftSurface = previous.isWalking && !p.isWalking;
    if (p.actionType == SINGLE_JUMP || p.actionType == MULTI_JUMP) {
        if (landed) {
            // Leaving a surface without a jump means walking off an edge, so the drop begins here.
            animatePlayer(WALK);
        } else if (leftSurface && !PlayerLogic::isPlayerJumping(p)) {
            PlayerLogic::setPlayerDrop(p);
            animatePlayer(DROP);
        } else if (p.isFlying) {
            PlayerLogic::setPlayerDrop(p);
            animatePlayer(DROP);
        }
    } else if (p.actionType == FLY_ACTION) {
        if (landed) {
            animatePlayer(WALK);
        } else if (leftSurface && !p.isFlying) {
            PlayerLogic::setPlayerFall(p);
            animatePlayer(FALL);
        } else if (p.isFlying) {
            showFlyEffect(p);
            // The action changed to flying in this frame, so no touch has started the animation
            // under it.
            if (previous.actionType != FLY_ACTION) {
                animatePlayer(FLY);
            }
        }
    }
}

// Fires at most one spring per call, and expanded springs are skipped so that none launches the
// runner twice.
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

// The action type decides whether the spring gives a jump or a flight. The spring is marked before
// the layer is told, so the layer receives it as expanded.
void DataManager::expandSpring(SpringData& spring, PlayerData& p) {
    switch (p.actionType) {
        case SINGLE_JUMP:
        case MULTI_JUMP:
            PlayerLogic::setPlayerSpringJump(p);
            animatePlayer(JUMP);
            break;
        case FLY_ACTION:
            PlayerLogic::setPlayerSpringFly(p);
            animatePlayer(FLY);
            break;
        default:
            break;
    }
    spring.isExpanded = true;
    if (objectsDelegate) {
        objectsDelegate->expandSpring(spring);
    }
}

// Uses the full stage data, so it does not depend on which objects are active yet.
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

// Takes over a switcher's action once the runner's front is strictly past its key: with key 1000
// and bodyFront 12, from any x above 988. It stops after one change and returns true only if there
// was one.
bool DataManager::checkCurrentActionType(PlayerData& p) {
    if (!activeObjects) {
        return false;
    }
    const float front = p.positionX + p.bodyFront;
    for (const auto& [key, switcher] : activeObjects->switchers) {
        if (switcher.actionType != p.actionType && static_cast<float>(key) < front) {
            p.actionType = switcher.actionType;
            return true;
        }
    }
    return false;
}
