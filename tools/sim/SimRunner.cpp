/*
 * Plays one stage from loading to its outcome and returns the figures of the run. The reward
 * manager is set up first, then the data manager is created, given its delegates and begun. After
 * that each pass of the loop applies the touches that are due and steps one frame, while an
 * observer times, traces and reports the updates inside it. The presentation decides when stepping
 * ends, and its outcome is turned into the summary afterwards.
 */
#include "tools/sim/SimRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/HeadlessFrames.h"
#include "Classes/Game/Manager/HeadlessPresentation.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/RunStart.h"
#include "Classes/Game/Manager/RunTrace.h"

namespace {

constexpr double kTolerance = 1e-6;  // seconds

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

RunSummary SimRunner::run(const SimOptions& options, const SimHooks& hooks) {
    RunSummary summary;
    const Clock::time_point loadStart = Clock::now();
    RewardManager::getInstance()->initData(options.stage, options.mode);
    // The area set here is the base for areasPassed below: a run from area 2 that ends in area 5
    // has passed 3.
    RewardManager::getInstance()->setArea(options.area);
    std::unique_ptr<DataManager> manager =
        RunStart::create(options.stage, options.mode, options.stageFile);
    HeadlessPresentation ownPresentation(manager.get());
    HeadlessPresentation& presentation = hooks.presentation ? *hooks.presentation : ownPresentation;
    // A presentation from the hooks was made before this manager existed, so it is pointed at it
    // before the run begins.
    presentation.setManager(manager.get());
    manager->setDelegate(&presentation);
    manager->setObjectsDelegate(hooks.objects);
    manager->setBackDelegate(hooks.back);
    // Area 0 means a start from the beginning and is passed on as no area at all.
    const bool restarted = RunStart::begin(
        *manager, options.mode, options.area > 0 ? std::optional<int>(options.area) : std::nullopt);
    if (restarted) {
        presentation.startRestartAscent();
    }
    summary.loadSeconds = secondsSince(loadStart);

    RunTrace trace(options.trace);
    trace.writeHeader();
    const std::vector<TouchEvent>& events = options.touches.events();
    std::size_t nextEvent = 0;
    // Display frames: of 1/H s (jittered when asked) through the game layer's 1/90 s step rule,
    // or (--dt) of dt with one update each.
    const bool display = options.displayHz > 0.0;
    HeadlessFrames frames =
        display ? HeadlessFrames::display(options.displayHz, options.jitter, options.seed)
                : HeadlessFrames::fixed(options.dt);
    // With a fixed dt the limit is a frame count: 600 s at 1/60 s gives 36000. Taking 1e-6 off
    // before rounding up keeps a quotient a hair above 36000 from adding a frame, and the cap of
    // 9.0e18 keeps the cast within long long. Display frames vary in length, so there the loop
    // compares times instead.
    const auto maxFrames =
        display ? std::numeric_limits<long long>::max()
                : static_cast<long long>(
                      std::min(std::ceil(options.maxSeconds / options.dt - kTolerance), 9.0e18));
    // Each update: timed, written to the trace and shown to the hooks with its frame's start.
    struct Updates : HeadlessFrames::Observer {
        const DataManager& manager;
        const SimHooks& hooks;
        RunTrace& trace;
        // Set by the loop before each step, so updates within one display frame share the same
        // start.
        double start = 0.0;
        int frame = 0;  // DataManager::update calls
        double stepSeconds = 0.0;
        Clock::time_point stepStart;
        Updates(const DataManager& m, const SimHooks& h, RunTrace& t)
            : manager(m), hooks(h), trace(t) {}
        void beforeUpdate(float) override { stepStart = Clock::now(); }
        void afterUpdate() override {
            // The clock is read before the trace and the hook run, so their cost stays out of
            // stepSeconds.
            stepSeconds += secondsSince(stepStart);
            trace.writeLine(frame, start, manager);
            if (hooks.afterFrame) {
                hooks.afterFrame(frame, start, manager);
            }
            ++frame;
        }
    } updates(*manager, hooks, trace);
    while (presentation.isStepping() && frames.frames() < maxFrames &&
           (!display || frames.start() < options.maxSeconds - kTolerance)) {
        updates.start = frames.start();
        // Touches go in before the step so that this frame's updates see them. The returned index
        // is where the next frame goes on in the script.
        nextEvent = frames.pressDue(*manager, events, nextEvent);
        frames.step(*manager, presentation, &updates);
    }
    summary.traceWritten = trace.ok();

    // Counts updates, which with a display rate can differ from the number of display frames.
    summary.frames = updates.frame;
    summary.seconds = frames.start();
    summary.finalX = manager->getPlayer()->positionX;
    summary.percentage = presentation.getPercentage();
    summary.areasPassed = RewardManager::getInstance()->getArea() - options.area;
    summary.stepSeconds = updates.stepSeconds;
    switch (presentation.getOutcome()) {
        case HeadlessPresentation::Outcome::Cleared:
            summary.outcome = RunSummary::Outcome::Cleared;
            break;
        case HeadlessPresentation::Outcome::Killed:
            summary.outcome = RunSummary::Outcome::Killed;
            break;
        // Still running here means the loop stopped at its time or frame limit.
        default:
            summary.outcome = RunSummary::Outcome::Timeout;
            break;
    }
    // After a timeout newBest keeps its default, whatever the reward manager holds.
    if (summary.outcome != RunSummary::Outcome::Timeout) {
        summary.newBest = RewardManager::getInstance()->getIsBestRecord();
    }
    if (presentation.getDamageViewPosition()) {
        const Point2D view = *presentation.getDamageViewPosition();
        // The hit is kept in view coordinates. Adding the scroll gives its place in the stage:
        // view x 200 with 1000 scrolled is 1200.
        summary.damage = Point2D(view.x + manager->getScrolled(), view.y);
    }
    return summary;
}
