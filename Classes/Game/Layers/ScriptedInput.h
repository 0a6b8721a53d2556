#pragma once

#include <cstddef>

#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Base/Point2D.h"

class GameLayer;
class GameScene;

// Plays a touch script into the game through the path a player's input takes: the engine's
// event dispatcher, just before a display frame, as the platform dispatches real events.
// An event without a position is the controller key (Space) pressed or released; one with a
// position is a touch there (design units, origin bottom-left).
//
// Clocks: on the run clock (a stage started directly, as plovantis-sim runs it) an event is due
// before the first display frame of the run whose start is at or after its time, the run's
// frames being those the game layer steps; on the program clock (the whole game from launch)
// before the first frame whose start is at or after its time.
class ScriptedInput {
  public:
    enum class Clock { Run, Program };

    ScriptedInput(TouchScript script, Clock clock) : script_(std::move(script)), clock_(clock) {}

    // Dismisses the help overlay of a game screen with a tap when its entry has finished, so
    // that a directly started stage begins by itself (once per game screen).
    void setStartsRuns(bool on) { startsRuns_ = on; }

    // Before each display frame; `programClock` is the start of that frame.
    void beforeFrame(double programClock);
    bool isFinished() const { return next_ >= script_.events().size(); }

    // The running game screen and its game layer, or nullptr (also during a fade).
    static GameScene* runningGameScene();
    static GameLayer* runningGameLayer();
    // One finger `id` touching down (or lifting) at `at` (design units), through the dispatcher.
    static void touch(bool down, const Point2D& at, int id);
    // A touch down and up at `at`.
    static void tap(const Point2D& at, int id);
    // The centre of the visible screen (design units).
    static Point2D screenCentre();
    // True while a script's own press or release is being dispatched: a watched replay takes
    // the controller's presses only from its script, never from the player.
    static bool isDispatching() { return dispatching_; }

  private:
    void dispatch(const TouchEvent& event);
    void dispatchNow(const TouchEvent& event);
    void startRunIfWaiting();

    TouchScript script_;
    Clock clock_;
    std::size_t next_ = 0;
    bool startsRuns_ = false;
    const void* startedScreen_ = nullptr;  // the game screen last tapped to start
    static inline bool dispatching_ = false;
};
