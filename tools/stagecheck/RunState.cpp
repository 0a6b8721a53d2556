/*
 * Steps one stage run and, on request, records the calls made into its simulation. start ties a
 * manager and a presentation to each other, and step hands both to HeadlessFrames, which reports
 * the parts of a frame through the observer methods. The presentation decides whether the run is
 * still going, so touches and observer methods check running() to tell the recording when it
 * ended. clone repeats the wiring for its copy.
 */
#include "tools/stagecheck/RunState.h"

#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Manager/RunStart.h"
#include "tools/stagecheck/RecordingDelegate.h"
#include "tools/stagecheck/UpdateSequence.h"

RunState::RunState() : presentation_(nullptr) {}

// Defined here because the header only forward-declares RecordingDelegate, and destroying its
// unique_ptr needs the complete type.
RunState::~RunState() = default;

void RunState::record(UpdateSequence& sequence) {
    recording_ = &sequence;
    recorder_ = std::make_unique<RecordingDelegate>(presentation_, sequence, inMotionPhase_);
    manager_->setDelegate(recorder_.get());
}

void RunState::touchDown() {
    // Kept so that the end is recorded only when this touch caused it; a touch after the end adds
    // a Down but no further onEnded.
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
    run->frames_ = HeadlessFrames::fixed(dt);
    run->manager_ = RunStart::create(stage, mode, stagePath);
    run->presentation_.setManager(run->manager_.get());
    // Set before begin, so that delegate calls made there reach the presentation. The manager
    // holds a member's address, so a RunState must stay where it was allocated.
    run->manager_->setDelegate(&run->presentation_);
    RunStart::begin(*run->manager_, mode, std::nullopt);
    return run;
}

std::unique_ptr<RunState> RunState::clone() const {
    std::unique_ptr<RunState> copy(new RunState());
    copy->manager_ = manager_->clone();
    copy->presentation_ = presentation_;
    // The copied presentation still refers to the source's manager, so both directions are bound
    // again; otherwise stepping the copy would mix the two runs.
    copy->presentation_.setManager(copy->manager_.get());
    copy->manager_->setDelegate(&copy->presentation_);
    copy->frames_ = frames_;
    return copy;
}

std::unique_ptr<RunState> RunState::cloneOnDisplay(const DisplaySpec& display) const {
    std::unique_ptr<RunState> copy = clone();
    copy->setDisplay(display);
    return copy;
}

void RunState::setDisplay(const DisplaySpec& display) {
    frames_.switchToDisplay(display.hz, display.jitter, display.seed);
}

bool RunState::step() {
    if (!presentation_.isStepping()) {
        return false;
    }
    // A frame without an update also gives false: at 240 Hz one lasts 4.2 ms, less than the 1/90 s
    // step (11.1 ms). running() tells whether the run has ended.
    return frames_.step(*manager_, presentation_, this);
}

void RunState::onFrame(float frameTime) {
    if (recording_) {
        recording_->onFrame(frameTime);
    }
    inMotionPhase_ = true;
}

void RunState::onMotionsDone() {
    inMotionPhase_ = false;
    // step() begins a frame only while the run is going, so no earlier state is compared. True
    // marks an end during the motions, false one in a touch or update.
    if (recording_ && !running()) {
        recording_->onEnded(true);
    }
}

void RunState::beforeUpdate(float elapsed) {
    if (recording_) {
        recording_->onCall(UpdateSequence::Kind::Update, UpdateSequence::elapsedBits(elapsed));
    }
}

void RunState::afterUpdate() {
    if (recording_ && !running()) {
        recording_->onEnded(false);
    }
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
