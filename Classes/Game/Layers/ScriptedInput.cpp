/*
 * Feeds scripted events to the engine's dispatcher as key presses or touches, moving next_ forward
 * through the script once. Each beforeFrame() first starts a waiting run if asked to, then picks
 * the clock and sends everything due on it. The static helpers find the running game screen and
 * make single touches or taps.
 */
#include "Classes/Game/Layers/ScriptedInput.h"

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Touch.h"

namespace {

constexpr int kScriptTouchId = 7;  // a finger of its own, apart from the mouse (0)

}  // namespace

GameScene* ScriptedInput::runningGameScene() {
    pe::Director& director = pe::Director::getInstance();
    if (director.isInTransition()) {
        return nullptr;
    }
    pe::Scene* scene = director.getRunningScene();
    return scene != nullptr ? scene->getChildByTag<GameScene>(kSceneTagGame) : nullptr;
}

GameLayer* ScriptedInput::runningGameLayer() {
    GameScene* screen = runningGameScene();
    return screen != nullptr ? screen->getGameLayer() : nullptr;
}

void ScriptedInput::beforeFrame(double programClock) {
    // Must come before the run clock check: until the overlay is tapped away no run is stepped, so
    // the early return below would block the tap that starts it.
    if (startsRuns_) {
        startRunIfWaiting();
    }
    double now = programClock;
    if (clock_ == Clock::Run) {
        const GameLayer* game = runningGameLayer();
        if (game == nullptr || !game->getIsUpdating()) {
            return;  // no run being stepped: its clock stands still
        }
        now = game->getRunClock();
    }
    const auto& events = script_.events();
    // Stops at the first event not yet due, so events must be in time order; a late one holds back
    // those after it. Several due together all go out before this frame, in script order.
    while (next_ < events.size() && TouchEvent::isDueAt(events[next_].time, now)) {
        dispatch(events[next_]);
        ++next_;
    }
}

void ScriptedInput::touch(bool down, const Point2D& at, int id) {
    pe::Touch t;
    t.id = id;
    // All three locations are equal, so the touch shows no movement, and a release counts as
    // having started where it ends.
    t.location = t.previousLocation = t.startLocation = at;
    pe::Director::getInstance().getEventDispatcher().dispatchTouches(
        down ? pe::TouchPhase::Began : pe::TouchPhase::Ended, {t});
}

void ScriptedInput::tap(const Point2D& at, int id) {
    touch(true, at, id);
    touch(false, at, id);
}

Point2D ScriptedInput::screenCentre() {
    const Size2D size = pe::Director::getInstance().getVisibleSize();
    return Point2D(size.width / 2.0f, size.height / 2.0f);
}

void ScriptedInput::dispatch(const TouchEvent& event) {
    // Raised only around the script's own events. The tap of startRunIfWaiting() bypasses
    // dispatch(), so isDispatching() stays false for it.
    dispatching_ = true;
    dispatchNow(event);
    dispatching_ = false;
}

void ScriptedInput::dispatchNow(const TouchEvent& event) {
    if (!event.hasPosition) {
        pe::Director::getInstance().getEventDispatcher().dispatchKey(pe::KeyCode::Space,
                                                                     event.down);
        return;
    }
    touch(event.down, event.position, kScriptTouchId);
}

void ScriptedInput::startRunIfWaiting() {
    GameScene* screen = runningGameScene();
    // Waits until the help layer is present and the game not yet started. The address of the last
    // tapped screen is compared so that one still showing its help in later frames isn't tapped
    // again.
    if (screen == nullptr || screen == startedScreen_ || screen->getIsGameStart() ||
        screen->getChildByTag(GameScene::kHelpLayerTag) == nullptr) {
        return;
    }
    startedScreen_ = screen;
    tap(screenCentre(), kScriptTouchId);
}
