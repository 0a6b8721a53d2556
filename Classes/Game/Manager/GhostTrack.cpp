/*
 * Replays a recorded run without a screen and stores the runner's position after each update, then
 * answers which position belongs to a given run time. The build step creates a separate
 * DataManager, feeds it the recorded touches frame by frame and collects the samples in rising
 * time order. The lookups depend on that order and only read the samples.
 */
#include "Classes/Game/Manager/GhostTrack.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/HeadlessFrames.h"
#include "Classes/Game/Manager/HeadlessPresentation.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/RunRecord.h"
#include "Classes/Game/Manager/RunStart.h"

namespace {

// Puts back the run-wide facts a simulated run changes (borders passed, the new-best flag), so
// the run being played does not see the ghost's.
class RewardStateKeeper {
  public:
    RewardStateKeeper()
        : area_(RewardManager::getInstance()->getArea()),
          best_(RewardManager::getInstance()->getIsBestRecord()) {}
    // Restoring in the destructor covers every way out of build, including the early return when
    // the stage does not load.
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
    // Cleared before any check, so a failed build cannot leave the samples of an earlier run
    // behind.
    samples_.clear();
    if (run.startArea != 0) {
        error = "the run started from area border " + std::to_string(run.startArea);
        return false;
    }
    if (run.mode != kGameModeNormal && run.mode != kGameModeExtreme) {
        error = "mode " + std::to_string(run.mode) + " is not a game mode";
        return false;
    }
    // Must come before setArea(0), or the value put back would be that 0. Declared ahead of the
    // manager, it is also destroyed after it.
    const RewardStateKeeper keeper;
    RewardManager::getInstance()->setArea(0);
    std::unique_ptr<DataManager> manager = RunStart::create(run.stage, run.mode, stageFile);
    if (!manager || !manager->getStageReadResult().ok) {
        error = "stage " + std::to_string(run.stage) + " could not be loaded";
        return false;
    }
    HeadlessPresentation presentation(manager.get());
    manager->setDelegate(&presentation);
    manager->setSavesBestRecord(false);
    RunStart::begin(*manager, run.mode, std::nullopt);

    const double maxSeconds = std::min(run.seconds + kExtraSeconds, RunRecord::kMaxSeconds);
    // Reserves room for one sample per frame: a run of 60 s gives 65 s x 60 + 1 = 3901 entries.
    samples_.reserve(static_cast<std::size_t>(std::ceil(maxSeconds * kFrameHz)) + 1);
    const std::vector<TouchEvent>& events = run.touches.events();
    std::size_t nextEvent = 0;
    // The game screen's frames on a steady display: the same run as the one that was played.
    HeadlessFrames frames = HeadlessFrames::display(kFrameHz, 0.0, 0);
    while (presentation.isStepping() && frames.start() < maxSeconds) {
        // Read before the step, which moves start() on to the next frame; touches due at this time
        // are delivered before the update they affect.
        const double frameStart = frames.start();
        nextEvent = frames.pressDue(*manager, events, nextEvent);
        if (frames.step(*manager, presentation)) {
            const PlayerData& p = *manager->getPlayer();
            samples_.push_back(Sample{frameStart, p.positionX, p.positionY});
        }
    }
    return true;
}

// Finds the sample by binary search. With samples at 0, 0.0167 and 0.0333 s, a time of 0.02 stops
// at the third and returns the second. The pointer refers into samples_, so it is valid only until
// the next build or clear.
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
    // The last sample stays current for one whole frame: if it started at 10 s, the run counts as
    // over from about 10.0167 s. An empty track never ends.
    return !samples_.empty() &&
           runTime >= samples_.back().time + 1.0 / kFrameHz - TouchEvent::kDueTolerance;
}
