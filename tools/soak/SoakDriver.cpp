/*
 * Plays run after run as a small state machine, stepped once before each display frame. A run
 * waits for the help layer and taps it, plays until it is over or out of time, pauses briefly, and
 * is then replaced by the next scene. Input comes either from a stored replay or from random
 * presses, never both in one run. The phase frame counter restarts at each change of phase, so the
 * time limits are measured in virtual frames, while wall time is only reported.
 */
#include "tools/soak/SoakDriver.h"

#include <chrono>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/Scene.h"
#include "tools/soak/ResidentMemory.h"

namespace {

// 8 stages in each of 2 modes; the % 8 and / 8 below rely on this layout.
constexpr int kPairs = 16;
constexpr int kSoakTouchId = 5;
// One replay run after every round of the 16 pairs.
constexpr long kRunsPerReplay = kPairs + 1;
// After a run ends the end-of-run overlay is shown (0.25 s) before the next run replaces the
// screen, ahead of the ending screen (1.25 s).
constexpr double kAfterRunSeconds = 0.5;
// A run still going after this long is stopped and counted (random presses end every stage
// long before).
constexpr double kRunLimitSeconds = 600.0;

// The clock's zero point is arbitrary, so only differences between two calls mean anything.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double mebibytes(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Converts before subtracting because the unsigned difference would wrap when memory shrinks: 200
// to 150 gives -25. A zero start, as when memory could not be read, gives 0.
double percentChange(std::uint64_t from, std::uint64_t to) {
    return from > 0 ? 100.0 * (static_cast<double>(to) - static_cast<double>(from)) /
                          static_cast<double>(from)
                    : 0.0;
}

}  // namespace

SoakDriver::SoakDriver(const SoakOptions& options)
    : options_(options), random_(options.seed), startWall_(wallSeconds()) {}

// Defined here, where ScriptedInput is a complete type, as the unique_ptr member needs for
// deletion; the header only forward-declares it.
SoakDriver::~SoakDriver() = default;

void SoakDriver::beforeFrame() {
    // Runs ahead of the isDone() test so that the final count gets its checkpoint too: with the
    // defaults, the call after frame 1,000,000 records the tenth one and then ends the run. The
    // comparison with the last checkpoint stops a repeated call at the same count from recording
    // it twice.
    if (framesDone_ > 0 && options_.checkpointEvery > 0 &&
        framesDone_ % options_.checkpointEvery == 0 &&
        (checkpoints_.empty() || checkpoints_.back().frames != framesDone_)) {
        checkpoint();
    }
    if (isDone()) {
        pe::Director::getInstance().end();
        return;
    }
    // Counted even when no game scene is running, so the soak still ends on its frame total.
    ++framesDone_;
    ++phaseFrames_;
    GameScene* screen = ScriptedInput::runningGameScene();
    if (screen == nullptr) {
        return;
    }
    switch (phase_) {
        case Phase::WaitingForHelp:
            if (!screen->getIsGameStart() &&
                screen->getChildByTag(GameScene::kHelpLayerTag) != nullptr) {
                ScriptedInput::tap(ScriptedInput::screenCentre(), kSoakTouchId);
                phase_ = Phase::Playing;
                phaseFrames_ = 0;
            }
            break;
        case Phase::Playing:
            play(*screen);
            break;
        case Phase::AfterRun:
            if (static_cast<double>(phaseFrames_) * options_.frameTime >= kAfterRunSeconds) {
                startNextRun();
            }
            break;
    }
}

void SoakDriver::play(GameScene& screen) {
    GameLayer* game = screen.getGameLayer();
    if (game == nullptr) {
        return;
    }
    const bool overTime = static_cast<double>(phaseFrames_) * options_.frameTime > kRunLimitSeconds;
    if (game->getIsRunOver() || overTime) {
        // Let go before the scene is replaced, so that no key or touch stays down into the next
        // run.
        if (held_) {
            press(false, game->getButtonCenter());
        }
        const bool clearedRun =
            game->getIsRunOver() && game->getRunSummary().outcome == RunSummary::Outcome::Cleared;
        // A run that is over on the very frame it passes the limit counts by its outcome, not as
        // timed out.
        if (overTime && !game->getIsRunOver()) {
            ++timedOut_;
        } else if (clearedRun) {
            ++cleared_;
        } else {
            ++killed_;
        }
        // Must come before the reset below, which forgets that this run was a replay.
        replaysCleared_ += replay_ && clearedRun ? 1 : 0;
        replay_.reset();
        phase_ = Phase::AfterRun;
        phaseFrames_ = 0;
        return;
    }
    if (replay_) {
        replay_->beforeFrame(0.0);  // on the run's clock
        return;
    }
    // The countdown moves only while the game takes touches. Starting from 30, the first press
    // falls on the 30th such frame.
    if (!game->getIsTouchActive() || --untilToggle_ > 0) {
        return;
    }
    if (held_) {
        press(false, game->getButtonCenter());
        untilToggle_ = std::uniform_int_distribution<long>(1, 90)(random_);
    } else {
        // Drawn only on a press, so the release goes out the same way, by key or by touch. The
        // order of draws from random_ decides what a given seed plays.
        heldAsTouch_ = (random_() & 1U) != 0;
        press(true, game->getButtonCenter());
        untilToggle_ = std::uniform_int_distribution<long>(1, 60)(random_);
    }
}

void SoakDriver::press(bool down, const Point2D& button) {
    held_ = down;
    presses_ += down ? 1 : 0;
    if (heldAsTouch_) {
        ScriptedInput::touch(down, button, kSoakTouchId);
    } else {
        pe::Director::getInstance().getEventDispatcher().dispatchKey(pe::KeyCode::Space, down);
    }
}

void SoakDriver::startNextRun() {
    ++runIndex_;
    int pair = 0;
    // Runs 0 to 15 play the 16 pairs, run 16 a replay, and run 17 starts again at pair 0. Without
    // a replay folder the pairs simply follow one another.
    if (runIndex_ % kRunsPerReplay == kRunsPerReplay - 1 && !options_.replayFolder.empty()) {
        pair = replayPair_;
        replayPair_ = (replayPair_ + 1) % kPairs;
        const std::string path =
            options_.replayFolder + "/" + TouchScript::replayFileName(pair % 8 + 1, pair / 8);
        std::string error;
        // If the file does not load, replay_ stays null and the same pair is played with random
        // presses; replayPair_ has already moved on.
        if (std::optional<TouchScript> script = TouchScript::load(path, error)) {
            replay_ =
                std::make_unique<ScriptedInput>(std::move(*script), ScriptedInput::Clock::Run);
            ++replayRuns_;
        } else {
            std::fprintf(stderr, "soak: %s: %s\n", path.c_str(), error.c_str());
        }
    } else {
        pair_ = (pair_ + 1) % kPairs;
        pair = pair_;
    }
    // Pair 9, for example, is stage 2 of mode 1.
    const int stage = pair % 8 + 1;
    const int mode = pair / 8;
    pe::Director::getInstance().replaceScene(
        mode == kGameModeExtreme ? ExtremeGameScene::createScene(mode, stage, false, 0)
                                 : GameScene::createScene(mode, stage, false, 0));
    phase_ = Phase::WaitingForHelp;
    phaseFrames_ = 0;
    untilToggle_ = 30;
}

void SoakDriver::checkpoint() {
    checkpoints_.push_back(Checkpoint{framesDone_, residentBytes(), liveHeapBytes(),
                                      wallSeconds() - startWall_, cleared_ + killed_ + timedOut_});
    const Checkpoint& c = checkpoints_.back();
    std::printf(
        "frames %8ld  resident %8.1f MiB  live heap %8.2f MiB  runs ended %6ld  wall %8.1f s\n",
        c.frames, mebibytes(c.residentBytes), mebibytes(c.liveHeapBytes), c.runsEnded,
        c.wallSeconds);
    // Flushed at once so the figures are already out if a sanitizer stops the process later.
    std::fflush(stdout);
}

void SoakDriver::printReport(std::FILE* out) const {
    std::fprintf(out, "frames %ld (%.1f s of play at %.0f Hz), presses %ld\n", framesDone_,
                 static_cast<double>(framesDone_) * options_.frameTime, 1.0 / options_.frameTime,
                 presses_);
    std::fprintf(out, "runs ended %ld: cleared %ld, killed %ld, stopped at the time limit %ld\n",
                 cleared_ + killed_ + timedOut_, cleared_, killed_, timedOut_);
    std::fprintf(out, "replay runs %ld, cleared %ld\n", replayRuns_, replaysCleared_);
    // Compares the first and last checkpoints, not the start and end of the run: 250,000 frames at
    // the default interval compare 100,000 with 200,000. With fewer than two there is nothing to
    // compare.
    if (checkpoints_.size() >= 2) {
        const Checkpoint& first = checkpoints_.front();
        const Checkpoint& last = checkpoints_.back();
        std::fprintf(out, "resident at %ld frames %.1f MiB, at %ld frames %.1f MiB: %+.2f %%\n",
                     first.frames, mebibytes(first.residentBytes), last.frames,
                     mebibytes(last.residentBytes),
                     percentChange(first.residentBytes, last.residentBytes));
        std::fprintf(out, "live heap at %ld frames %.2f MiB, at %ld frames %.2f MiB: %+.2f %%\n",
                     first.frames, mebibytes(first.liveHeapBytes), last.frames,
                     mebibytes(last.liveHeapBytes),
                     percentChange(first.liveHeapBytes, last.liveHeapBytes));
    }
    std::fprintf(out, "wall time %.1f s\n", wallSeconds() - startWall_);
}

std::string SoakDriver::describeInterruption(const char* signalName) const {
    return std::string("interrupted by ") + signalName + " after " + std::to_string(framesDone_) +
           " of " + std::to_string(options_.frames) + " frames";
}
