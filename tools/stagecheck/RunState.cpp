#include "tools/stagecheck/RunState.h"

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Manager/PresentationTimings.h"
#include "tools/stagecheck/RecordingDelegate.h"
#include "tools/stagecheck/UpdateSequence.h"

RunState::RunState() : presentation_(nullptr) {}

RunState::~RunState() = default;

void RunState::record(UpdateSequence& sequence) {
    recording_ = &sequence;
    recorder_ = std::make_unique<RecordingDelegate>(presentation_, sequence, inMotionPhase_);
    manager_->setDelegate(recorder_.get());
}

void RunState::touchDown() {
    const bool was = running();
    if (recording_) {
        recording_->onCall(UpdateSequence::Kind::Down, 0);
    }
    manager_->touchBegan();
    if (recording_ && was && !running()) {
        recording_->onEnded(false);
    }
}

void RunState::touchUp() {
    const bool was = running();
    if (recording_) {
        recording_->onCall(UpdateSequence::Kind::Up, 0);
    }
    manager_->touchEnded();
    if (recording_ && was && !running()) {
        recording_->onEnded(false);
    }
}

std::unique_ptr<RunState> RunState::start(const std::string& stagePath, int stage, int mode,
                                          const DisplaySpec& display) {
    std::unique_ptr<RunState> run = start(stagePath, stage, mode, 1.0 / display.hz);
    run->setDisplay(display);
    return run;
}

std::unique_ptr<RunState> RunState::start(const std::string& stagePath, int stage, int mode,
                                          double dt) {
    std::unique_ptr<RunState> run(new RunState());
    run->dt_ = dt;
    run->manager_ = DataManager::createWithFile(stagePath, stage, mode);
    run->presentation_.setManager(run->manager_.get());
    run->manager_->setDelegate(&run->presentation_);
    run->manager_->initObjects();
    if (mode == kGameModeExtreme) {
        run->manager_->setScrollWeight(kExtremeScrollWeight);
        run->manager_->initObjectsWithWeight();
    }
    return run;
}

std::unique_ptr<RunState> RunState::clone() const {
    std::unique_ptr<RunState> copy(new RunState());
    copy->manager_ = manager_->clone();
    copy->presentation_ = presentation_;
    copy->presentation_.setManager(copy->manager_.get());
    copy->manager_->setDelegate(&copy->presentation_);
    copy->frame_ = frame_;
    copy->dt_ = dt_;
    copy->time_ = time_;
    copy->display_ = display_;
    copy->clock_ = clock_;
    copy->stepRule_ = stepRule_;
    return copy;
}

std::unique_ptr<RunState> RunState::cloneOnDisplay(const DisplaySpec& display) const {
    std::unique_ptr<RunState> copy = clone();
    copy->setDisplay(display);
    return copy;
}

void RunState::setDisplay(const DisplaySpec& display) {
    dt_ = 1.0 / display.hz;
    display_ = true;
    clock_ = FrameClock(display.hz, display.jitter, display.seed);
    stepRule_ = IntervalStep(PresentationTimings::kGameStepInterval);
}

bool RunState::step() {
    if (!presentation_.isStepping()) {
        return false;
    }
    // As the engine runs a frame, and as plovantis-sim steps it.
    const float frameTime = display_ ? clock_.nextFrameTime() : static_cast<float>(dt_);
    float elapsed = 0.0f;
    bool updated = false;
    if (recording_) {
        recording_->onFrame(frameTime);
    }
    inMotionPhase_ = true;
    const bool due = presentation_.beginDisplayFrame(frameTime, stepRule_, elapsed);
    inMotionPhase_ = false;
    if (recording_ && !running()) {
        recording_->onEnded(true);
    }
    if (due) {
        if (recording_) {
            recording_->onCall(UpdateSequence::Kind::Update, UpdateSequence::elapsedBits(elapsed));
        }
        manager_->update(elapsed);
        updated = true;
        if (recording_ && !running()) {
            recording_->onEnded(false);
        }
    }
    time_ += static_cast<double>(frameTime);
    ++frame_;
    return updated;
}

void RunState::steps(int count) {
    for (int i = 0; i < count && presentation_.isStepping(); ++i) {
        step();
    }
}

bool RunState::touchWouldAct() const {
    if (!manager_->getIsTouchEnabled() || !presentation_.isStepping()) {
        return false;
    }
    const PlayerData& p = *manager_->getPlayer();
    switch (p.actionType) {
        case 0:
            return PlayerLogic::canPlayerJump(p);
        case 1:
        case 2:
            return true;
        default:
            return false;
    }
}

int RunState::expandedSprings() const {
    int count = 0;
    for (const auto& column : manager_->getActiveObjects()->springs) {
        for (const auto& entry : column.second) {
            count += entry.second.isExpanded ? 1 : 0;
        }
    }
    return count;
}
