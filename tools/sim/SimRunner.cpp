#include "tools/sim/SimRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/HeadlessPresentation.h"
#include "Classes/Game/Manager/PresentationTimings.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/RunTrace.h"
#include "Engine/Base/FrameClock.h"
#include "Engine/Base/IntervalStep.h"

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
    RewardManager::getInstance()->setArea(options.area);
    std::unique_ptr<DataManager> manager =
        options.stageFile.empty()
            ? DataManager::create(options.stage, options.mode)
            : DataManager::createWithFile(options.stageFile, options.stage, options.mode);
    HeadlessPresentation ownPresentation(manager.get());
    HeadlessPresentation& presentation = hooks.presentation ? *hooks.presentation : ownPresentation;
    presentation.setManager(manager.get());
    manager->setDelegate(&presentation);
    manager->setObjectsDelegate(hooks.objects);
    manager->setBackDelegate(hooks.back);
    bool restarted = false;
    if (options.area > 0) {
        restarted = manager->initObjects(options.area);
    }
    if (!restarted) {
        manager->initObjects();
    }
    if (options.mode == kGameModeExtreme) {
        manager->setScrollWeight(kExtremeScrollWeight);
        manager->initObjectsWithWeight();
    }
    if (restarted) {
        presentation.startRestartAscent();
    }
    summary.loadSeconds = secondsSince(loadStart);

    RunTrace trace(options.trace);
    trace.writeHeader();
    const std::vector<TouchEvent>& events = options.touches.events();
    std::size_t nextEvent = 0;
    // Display frames: of 1/H s through the game layer's 1/90 s step rule, or (--dt) of dt
    // with one update each.
    // Display frame times come from the frame clock (jittered when asked), as the game's.
    const bool display = options.displayHz > 0.0;
    FrameClock displayClock(display ? options.displayHz : 1.0, options.jitter, options.seed);
    IntervalStep stepRule(display ? PresentationTimings::kGameStepInterval : 0.0);
    const auto maxFrames =
        display ? std::numeric_limits<long long>::max()
                : static_cast<long long>(
                      std::min(std::ceil(options.maxSeconds / options.dt - kTolerance), 9.0e18));
    long long displayFrame = 0;
    double clock = 0.0;  // start of the display frame: the sum of the frame times before it
    int frame = 0;       // DataManager::update calls
    double stepSeconds = 0.0;
    while (presentation.isStepping() && displayFrame < maxFrames &&
           (!display || clock < options.maxSeconds - kTolerance)) {
        const double start = display ? clock : static_cast<double>(displayFrame) * options.dt;
        const float frameTime =
            display ? displayClock.nextFrameTime() : static_cast<float>(options.dt);
        while (nextEvent < events.size() && TouchEvent::isDueAt(events[nextEvent].time, start)) {
            if (events[nextEvent].down) {
                manager->touchBegan();
            } else {
                manager->touchEnded();
            }
            ++nextEvent;
        }
        float elapsed = 0.0f;
        if (presentation.beginDisplayFrame(frameTime, stepRule, elapsed)) {
            const Clock::time_point stepStart = Clock::now();
            manager->update(elapsed);
            stepSeconds += secondsSince(stepStart);
            trace.writeLine(frame, start, *manager);
            if (hooks.afterFrame) {
                hooks.afterFrame(frame, start, *manager);
            }
            ++frame;
        }
        clock += static_cast<double>(frameTime);
        ++displayFrame;
    }
    summary.traceWritten = trace.ok();

    summary.frames = frame;
    summary.seconds = display ? clock : static_cast<double>(displayFrame) * options.dt;
    summary.finalX = manager->getPlayer()->positionX;
    summary.percentage = presentation.getPercentage();
    summary.areasPassed = RewardManager::getInstance()->getArea() - options.area;
    summary.stepSeconds = stepSeconds;
    switch (presentation.getOutcome()) {
        case HeadlessPresentation::Outcome::Cleared:
            summary.outcome = RunSummary::Outcome::Cleared;
            break;
        case HeadlessPresentation::Outcome::Killed:
            summary.outcome = RunSummary::Outcome::Killed;
            break;
        default:
            summary.outcome = RunSummary::Outcome::Timeout;
            break;
    }
    if (summary.outcome != RunSummary::Outcome::Timeout) {
        summary.newBest = RewardManager::getInstance()->getIsBestRecord();
    }
    if (presentation.getDamageViewPosition()) {
        const Point2D view = *presentation.getDamageViewPosition();
        summary.damage = Point2D(view.x + manager->getScrolled(), view.y);
    }
    return summary;
}
