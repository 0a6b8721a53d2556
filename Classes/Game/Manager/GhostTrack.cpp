#include "Classes/Game/Manager/GhostTrack.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/HeadlessPresentation.h"
#include "Classes/Game/Manager/PresentationTimings.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/RunRecord.h"
#include "Engine/Base/FrameClock.h"
#include "Engine/Base/IntervalStep.h"

namespace {

// Puts back the run-wide facts a simulated run changes (borders passed, the new-best flag), so
// the run being played does not see the ghost's.
class RewardStateKeeper {
  public:
    RewardStateKeeper()
        : area_(RewardManager::getInstance()->getArea()),
          best_(RewardManager::getInstance()->getIsBestRecord()) {}
    ~RewardStateKeeper() {
        RewardManager::getInstance()->setArea(area_);
        RewardManager::getInstance()->setIsBestRecord(best_);
    }
    RewardStateKeeper(const RewardStateKeeper&) = delete;
    RewardStateKeeper& operator=(const RewardStateKeeper&) = delete;

  private:
    int area_;
    bool best_;
};

}  // namespace

bool GhostTrack::build(const RunRecord& run, const std::string& stageFile, std::string& error) {
    samples_.clear();
    if (run.startArea != 0) {
        error = "the run started from area border " + std::to_string(run.startArea);
        return false;
    }
    if (run.mode != kGameModeNormal && run.mode != kGameModeExtreme) {
        error = "mode " + std::to_string(run.mode) + " is not a game mode";
        return false;
    }
    const RewardStateKeeper keeper;
    RewardManager::getInstance()->setArea(0);
    std::unique_ptr<DataManager> manager =
        stageFile.empty() ? DataManager::create(run.stage, run.mode)
                          : DataManager::createWithFile(stageFile, run.stage, run.mode);
    if (!manager || !manager->getStageReadResult().ok) {
        error = "stage " + std::to_string(run.stage) + " could not be loaded";
        return false;
    }
    HeadlessPresentation presentation(manager.get());
    manager->setDelegate(&presentation);
    manager->setSavesBestRecord(false);
    manager->initObjects();
    if (run.mode == kGameModeExtreme) {
        manager->setScrollWeight(kExtremeScrollWeight);
        manager->initObjectsWithWeight();
    }

    const double maxSeconds = std::min(run.seconds + kExtraSeconds, RunRecord::kMaxSeconds);
    samples_.reserve(static_cast<std::size_t>(std::ceil(maxSeconds * kFrameHz)) + 1);
    const std::vector<TouchEvent>& events = run.touches.events();
    std::size_t nextEvent = 0;
    FrameClock displayClock(kFrameHz);
    IntervalStep stepRule(PresentationTimings::kGameStepInterval);
    double clock = 0.0;  // start of the display frame: the sum of the frame times before it
    while (presentation.isStepping() && clock < maxSeconds) {
        const float frameTime = displayClock.nextFrameTime();
        while (nextEvent < events.size() && TouchEvent::isDueAt(events[nextEvent].time, clock)) {
            if (events[nextEvent].down) {
                manager->touchBegan();
            } else {
                manager->touchEnded();
            }
            ++nextEvent;
        }
        float elapsed = 0.0f;
        if (presentation.beginDisplayFrame(frameTime, stepRule, elapsed)) {
            manager->update(elapsed);
            const PlayerData& p = *manager->getPlayer();
            samples_.push_back(Sample{clock, p.positionX, p.positionY});
        }
        clock += static_cast<double>(frameTime);
    }
    return true;
}

const GhostTrack::Sample* GhostTrack::at(double runTime) const {
    if (samples_.empty()) {
        return nullptr;
    }
    // The first sample whose frame is not yet due, then the one before it.
    const auto after =
        std::upper_bound(samples_.begin(), samples_.end(), runTime,
                         [](double t, const Sample& s) { return !TouchEvent::isDueAt(s.time, t); });
    if (after == samples_.begin()) {
        return nullptr;
    }
    return &*(after - 1);
}

bool GhostTrack::hasEnded(double runTime) const {
    return !samples_.empty() &&
           runTime >= samples_.back().time + 1.0 / kFrameHz - TouchEvent::kDueTolerance;
}
