/*
 * Drives a run frame by frame without a screen, with either a constant frame time or the times of
 * a simulated display. For each frame the caller first delivers the touches that are due, then
 * steps, which advances the motions, runs the update if the step rule allows it and moves the
 * clock on.
 */
#include "Classes/Game/Manager/HeadlessFrames.h"

#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/HeadlessPresentation.h"
#include "Classes/Game/Manager/PresentationTimings.h"

HeadlessFrames::HeadlessFrames(double dt, bool display, FrameClock clock, double stepInterval)
    : dt_(dt), display_(display), displayClock_(clock), stepRule_(stepInterval) {}

HeadlessFrames HeadlessFrames::fixed(double dt) {
    // A step rule of interval 0: every fixed frame updates, by its own time.
    return HeadlessFrames(dt, false, FrameClock(1.0), 0.0);
}

HeadlessFrames HeadlessFrames::display(double hz, double jitter, std::uint64_t seed) {
    return HeadlessFrames(1.0 / hz, true, FrameClock(hz, jitter, seed),
                          PresentationTimings::kGameStepInterval);
}

void HeadlessFrames::switchToDisplay(double hz, double jitter, std::uint64_t seed) {
    // Only the timing sources are replaced; frames_ and clock_ stay, so start() continues from the
    // summed frame times.
    const HeadlessFrames other = display(hz, jitter, seed);
    dt_ = other.dt_;
    display_ = true;
    displayClock_ = other.displayClock_;
    stepRule_ = other.stepRule_;
}

std::size_t HeadlessFrames::pressDue(DataManager& manager, const std::vector<TouchEvent>& events,
                                     std::size_t next) const {
    const double at = start();
    while (next < events.size() && TouchEvent::isDueAt(events[next].time, at)) {
        if (events[next].down) {
            manager.touchBegan();
        } else {
            manager.touchEnded();
        }
        // The caller passes the returned index back in for the next frame, so no touch is
        // delivered twice.
        ++next;
    }
    return next;
}

bool HeadlessFrames::step(DataManager& manager, HeadlessPresentation& presentation,
                          Observer* observer) {
    const float frameTime = display_ ? displayClock_.nextFrameTime() : static_cast<float>(dt_);
    if (observer) {
        observer->onFrame(frameTime);
    }
    float elapsed = 0.0f;
    const bool due = presentation.beginDisplayFrame(frameTime, stepRule_, elapsed);
    if (observer) {
        observer->onMotionsDone();
    }
    if (due) {
        if (observer) {
            observer->beforeUpdate(elapsed);
        }
        manager.update(elapsed);
        if (observer) {
            observer->afterUpdate();
        }
    }
    // Advanced after the update and also on frames without one, so skipped updates still take up
    // time.
    clock_ += static_cast<double>(frameTime);
    ++frames_;
    return due;
}
