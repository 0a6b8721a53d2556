#include "tools/sim/SimRunner.h"

#include <chrono>
#include <cmath>

#include "Classes/Common/JSONUtils.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Engine/Base/FileUtils.h"
#include "tools/sim/HeadlessPresentation.h"

namespace {

constexpr double kTolerance = 1e-6;  // seconds

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string stageFileName(const SimOptions& options) {
    return options.stageFile.empty() ? "STAGE_" + std::to_string(options.stage) + ".txt"
                                     : options.stageFile;
}

void writeTraceHeader(std::FILE* trace) {
    std::fputs("frame,time,x,y,velocityY,actionType,movieType,movieStatus,scrolled\n", trace);
}

void writeTraceLine(std::FILE* trace, int frame, double time, const DataManager& manager) {
    const PlayerData& p = *manager.getPlayer();
    std::fprintf(trace, "%d,%.9g,%.9g,%.9g,%.9g,%d,%d,%d,%.9g\n", frame, time,
                 static_cast<double>(p.positionX), static_cast<double>(p.positionY),
                 static_cast<double>(p.velocityY), p.actionType, manager.getMovieType(),
                 manager.getMovieStatus(), static_cast<double>(manager.getScrolled()));
}

}  // namespace

const char* SimSummary::outcomeName(Outcome o) {
    switch (o) {
        case Outcome::Cleared:
            return "cleared";
        case Outcome::Killed:
            return "killed";
        default:
            return "timeout";
    }
}

bool SimRunner::validateStage(const SimOptions& options, std::string& error) {
    const std::string name = stageFileName(options);
    std::optional<std::string> text;
    if (options.stageFile.empty()) {
        text = FileUtils::getInstance().getStringFromFile(name);
    } else {
        text = FileUtils::readWholeFile(name);
    }
    if (!text) {
        error = name + ": stage file not found or unreadable";
        return false;
    }
    const VariantValue value = JSONUtils::getInstance()->valueFromString(*text);
    if (value.getType() != VariantValue::Type::MAP) {
        error = name + ": not a JSON object";
        return false;
    }
    ObjectsData stage;
    StageReadResult result;
    if (!DataHandler::convertMapToObjectsData(value.asValueMap(), stage, StageReadMode::Lenient,
                                              result)) {
        error = name + ": " + result.describe();
        return false;
    }
    return true;
}

SimSummary SimRunner::run(const SimOptions& options, const SimHooks& hooks) {
    SimSummary summary;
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
    if (options.mode == 1) {
        manager->setScrollWeight(1.5f);
        manager->initObjectsWithWeight();
    }
    if (restarted) {
        presentation.startRestartAscent();
    }
    summary.loadSeconds = secondsSince(loadStart);

    if (options.trace) {
        writeTraceHeader(options.trace);
    }
    const std::vector<TouchEvent>& events = options.touches.events();
    std::size_t nextEvent = 0;
    const float dt = static_cast<float>(options.dt);
    const int maxFrames = static_cast<int>(std::ceil(options.maxSeconds / options.dt - kTolerance));
    int frame = 0;
    double stepSeconds = 0.0;
    while (presentation.isStepping() && frame < maxFrames) {
        const double start = static_cast<double>(frame) * options.dt;
        while (nextEvent < events.size() && start >= events[nextEvent].time - kTolerance) {
            if (events[nextEvent].down) {
                manager->touchBegan();
            } else {
                manager->touchEnded();
            }
            ++nextEvent;
        }
        const Clock::time_point stepStart = Clock::now();
        manager->update(dt);
        stepSeconds += secondsSince(stepStart);
        presentation.afterFrame(options.dt);
        if (options.trace) {
            writeTraceLine(options.trace, frame, start, *manager);
        }
        if (hooks.afterFrame) {
            hooks.afterFrame(frame, start, *manager);
        }
        ++frame;
    }

    summary.frames = frame;
    summary.seconds = static_cast<double>(frame) * options.dt;
    summary.finalX = manager->getPlayer()->positionX;
    summary.percentage = presentation.getPercentage();
    summary.areasPassed = RewardManager::getInstance()->getArea() - options.area;
    summary.stepSeconds = stepSeconds;
    switch (presentation.getOutcome()) {
        case HeadlessPresentation::Outcome::Cleared:
            summary.outcome = SimSummary::Outcome::Cleared;
            break;
        case HeadlessPresentation::Outcome::Killed:
            summary.outcome = SimSummary::Outcome::Killed;
            break;
        default:
            summary.outcome = SimSummary::Outcome::Timeout;
            break;
    }
    if (summary.outcome != SimSummary::Outcome::Timeout) {
        summary.newBest = RewardManager::getInstance()->getIsBestRecord();
    }
    if (presentation.getDamageViewPosition()) {
        const Point2D view = *presentation.getDamageViewPosition();
        summary.damage = Point2D(view.x + manager->getScrolled(), view.y);
    }
    return summary;
}

std::string SimRunner::toJson(const SimOptions& options, const SimSummary& s) {
    char buffer[1024];
    std::string damage = "null";
    if (s.damage) {
        char point[96];
        std::snprintf(point, sizeof point, "{\"x\":%.9g,\"y\":%.9g}",
                      static_cast<double>(s.damage->x), static_cast<double>(s.damage->y));
        damage = point;
    }
    std::snprintf(buffer, sizeof buffer,
                  "{\"stage\":%d,\"mode\":%d,\"outcome\":\"%s\",\"frames\":%d,\"seconds\":%.6f,"
                  "\"finalX\":%.9g,\"percentage\":%.9g,\"areasPassed\":%d,\"damage\":%s,"
                  "\"newBest\":%s,\"stepSeconds\":%.9f,\"loadSeconds\":%.9f}",
                  options.stage, options.mode, SimSummary::outcomeName(s.outcome), s.frames,
                  s.seconds, static_cast<double>(s.finalX), static_cast<double>(s.percentage),
                  s.areasPassed, damage.c_str(), s.newBest ? "true" : "false", s.stepSeconds,
                  s.loadSeconds);
    return buffer;
}
