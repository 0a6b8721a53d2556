/*
 * Records the calls of a reference run with the motions and the end they caused, then replays
 * another display's clock against them. While recording, a private motion model runs beside the
 * run, and a motion or end it cannot place marks the recording inconsistent. The replay needs a
 * complete recording; it walks calls and effects in step and stops at the first call that differs.
 */
#include "tools/stagecheck/UpdateSequence.h"

#include <algorithm>
#include <cstring>

#include "Classes/Game/Manager/PresentationTimings.h"
#include "Engine/Base/FrameClock.h"
#include "Engine/Base/IntervalStep.h"

namespace {

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Event {
    int ms;
    bool down;
};

std::vector<Event> eventsOf(const TimedPlan& plan) {
    std::vector<Event> list;
    for (const TimedPress& p : plan.presses) {
        list.push_back(Event{p.down, true});
        list.push_back(Event{p.up, false});
    }
    // Stability keeps a release before the next press when both fall on the same millisecond,
    // because presses are listed in order.
    std::stable_sort(list.begin(), list.end(),
                     [](const Event& a, const Event& b) { return a.ms < b.ms; });
    return list;
}

}  // namespace

void UpdateSequence::onFrame(float frameTime) {
    // Cleared every frame, so a report from an earlier frame cannot account for a motion started
    // in this one.
    reported_ = false;
    int code = 0;
    if (!ended_ && motion_.advance(frameTime, code)) {
        reported_ = true;
        onCall(Kind::Report, static_cast<std::uint32_t>(code));
    }
}

void UpdateSequence::onCall(Kind kind, std::uint32_t value) {
    calls_.push_back(Call{kind, value});
}

void UpdateSequence::onMotion(int code, bool inMotionPhase) {
    if (calls_.empty() || (inMotionPhase && !reported_)) {
        consistent_ = false;  // started where the model saw no call: the model is not the run
        return;
    }
    motion_.start(code);
    effects_.push_back(Effect{calls_.size() - 1, code});
}

void UpdateSequence::onEnded(bool inMotionPhase) {
    if (calls_.empty() || (inMotionPhase && !reported_)) {
        consistent_ = false;
    }
    ended_ = true;
    // With no calls the index 0 is only a placeholder; consistent_ is already false, so complete()
    // rejects the recording.
    effects_.push_back(Effect{calls_.empty() ? 0 : calls_.size() - 1, kEnded});
}

std::uint32_t UpdateSequence::elapsedBits(float elapsed) {
    return bitsOf(elapsed);
}

bool UpdateSequence::sameRunOn(const DisplaySpec& display, const TimedPlan& plan,
                               double maxSeconds) const {
    if (!complete()) {
        return false;
    }
    FrameClock clock(display.hz, display.jitter, display.seed);
    IntervalStep rule(PresentationTimings::kGameStepInterval);
    ScriptedMotion motion;
    const std::vector<Event> list = eventsOf(plan);
    std::size_t next = 0;
    std::size_t at = 0;      // calls matched so far
    std::size_t effect = 0;  // effects applied so far
    bool stepping = true;
    // The display's next call must be the reference's; then what the reference did in it
    // happens here too.
    const auto match = [&](Kind kind, std::uint32_t value) {
        if (at >= calls_.size() || !(calls_[at] == Call{kind, value})) {
            return false;
        }
        // Effects are stored in call order, so one forward index suffices, and a call may have
        // several.
        for (; effect < effects_.size() && effects_[effect].call == at; ++effect) {
            if (effects_[effect].code == kEnded) {
                stepping = false;
            } else {
                motion.start(effects_[effect].code);
            }
        }
        ++at;
        return true;
    };
    double time = 0.0;
    while (stepping && time < maxSeconds) {
        while (next < list.size() && TimedPlan::due(list[next].ms, time)) {
            if (!match(list[next].down ? Kind::Down : Kind::Up, 0)) {
                return false;
            }
            ++next;
        }
        // A touch can end the run; the reference then made no further call.
        if (!stepping) {
            break;
        }
        const float frameTime = clock.nextFrameTime();
        int code = 0;
        if (motion.advance(frameTime, code) &&
            !match(Kind::Report, static_cast<std::uint32_t>(code))) {
            return false;
        }
        float elapsed = 0.0f;
        // Elapsed times must agree bit for bit, without tolerance. A report matched just above may
        // have ended the run, in which case no update is due.
        if (stepping && rule.advance(frameTime, elapsed) && !match(Kind::Update, bitsOf(elapsed))) {
            return false;
        }
        time += static_cast<double>(frameTime);
    }
    // Running out of maxSeconds before the recorded end counts as not the same run.
    return !stepping && at == calls_.size();
}
