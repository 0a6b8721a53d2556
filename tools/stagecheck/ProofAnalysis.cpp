/*
 * Plays touch plans on clones of one starting run to see whether they clear, how far each press
 * may move, and how far untouched and random runs get. To measure windows, it plays the plan once,
 * keeping a snapshot per frame and a checkpoint ahead of each press, then plays shifted plans from
 * those checkpoints. A shifted run can stop early when it meets the snapshots again. These live in
 * the mutable reference_, which windows refills, so two threads must not call windows on the same
 * object at once.
 */
#include "tools/stagecheck/ProofAnalysis.h"

#include <algorithm>
#include <random>

namespace {
// Limit in simulated seconds, about 24000 frames at 60 Hz. It ends the loops below for a run that
// would otherwise keep going.
constexpr double kMaxRunSeconds = 400.0;
}

// The sort must be stable: for presses 10-14 and 14-20 the release at 14 has to stay ahead of the
// new touch at 14, or it would end the second press.
std::vector<ProofAnalysis::Event> ProofAnalysis::events(const TouchPlan& plan) {
    std::vector<Event> list;
    for (const Press& p : plan.presses) {
        list.push_back(Event{p.down, true});
        list.push_back(Event{p.up, false});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return list;
}

ProofAnalysis::Snapshot ProofAnalysis::snapshot(const RunState& run) {
    Snapshot s;
    s.player = run.player();
    s.springs = run.expandedSprings();
    s.movieStatus = run.manager().getMovieStatus();
    s.inMovie = run.manager().getIsInMovie();
    return s;
}

// Compares exactly, without tolerance, because finish takes a match as proof that the rest of the
// run is equal. State that influences later frames has to be part of this comparison.
bool ProofAnalysis::same(const Snapshot& a, const Snapshot& b) {
    const PlayerData& p = a.player;
    const PlayerData& q = b.player;
    return p.accelY == q.accelY && p.velocityY == q.velocityY && p.positionX == q.positionX &&
           p.positionY == q.positionY && p.jumpCount == q.jumpCount &&
           p.actionType == q.actionType && p.isWalking == q.isWalking && p.isFlying == q.isFlying &&
           p.isDamaged == q.isDamaged && p.isBumped == q.isBumped && p.bodyFront == q.bodyFront &&
           a.springs == b.springs && a.movieStatus == b.movieStatus && a.inMovie == b.inMovie;
}

ProofAnalysis::Replay ProofAnalysis::replay(const TouchPlan& plan, bool keepPath) const {
    Replay out;
    const std::vector<Event> list = events(plan);
    std::unique_ptr<RunState> run = start_.clone();
    const int limit = static_cast<int>(kMaxRunSeconds / run->dt());
    std::size_t next = 0;
    while (run->running() && run->frame() < limit) {
        // Events go in before the step, so a touch at frame f first acts in the step that leaves
        // f.
        while (next < list.size() && list[next].frame <= run->frame()) {
            list[next].down ? run->touchDown() : run->touchUp();
            ++next;
        }
        run->step();
        if (keepPath) {
            out.path.emplace_back(run->player().positionX, run->player().positionY);
        }
    }
    out.cleared = run->cleared();
    out.frames = run->frame();
    out.finalX = run->player().positionX;
    return out;
}

bool ProofAnalysis::finish(RunState& run, const std::vector<Event>& list, std::size_t next,
                           int convergeAfter) const {
    const int limit = static_cast<int>(kMaxRunSeconds / run.dt());
    while (run.running() && run.frame() < limit) {
        while (next < list.size() && list[next].frame <= run.frame()) {
            list[next].down ? run.touchDown() : run.touchUp();
            ++next;
        }
        run.step();
        const int f = run.frame();
        // Before both versions of the press are over, equal states prove nothing. For a press
        // 100-110 moved to 103-113, convergeAfter is 113; the release at 113 acts in the next
        // step, so frame 114 is the first one compared.
        if (f > convergeAfter && static_cast<std::size_t>(f) < reference_.size() &&
            same(snapshot(run), reference_[static_cast<std::size_t>(f)])) {
            return true;  // the same state as the clearing run: the rest is the same too
        }
    }
    return run.cleared();
}

// The plan must itself clear and have its presses in time order. Each count starts at 1 for the
// press as found, and a trial that rejoins the reference run is taken as cleared.
std::vector<int> ProofAnalysis::windows(const TouchPlan& plan, int maxShift) const {
    std::vector<int> result;
    if (plan.presses.empty()) {
        return result;
    }
    // The reference run, its state at every frame and saved runs a little before each press.
    const std::vector<Event> list = events(plan);
    reference_.clear();
    std::vector<std::unique_ptr<RunState>> checkpoints;
    std::vector<int> checkpointFrames;
    for (const Press& p : plan.presses) {
        checkpointFrames.push_back(std::max(0, p.down - maxShift));
    }
    std::unique_ptr<RunState> run = start_.clone();
    // The state before the first step is entry 0, which keeps the index into reference_ equal to
    // the frame number.
    reference_.push_back(snapshot(*run));
    std::size_t next = 0;
    std::size_t nextCheckpoint = 0;
    const int limit = static_cast<int>(kMaxRunSeconds / run->dt());
    while (run->running() && run->frame() < limit) {
        // Checkpoints are cloned before the events of their frame are applied. The skip loop below
        // therefore uses < and leaves events of that same frame for finish to apply.
        while (nextCheckpoint < checkpointFrames.size() &&
               checkpointFrames[nextCheckpoint] <= run->frame()) {
            checkpoints.push_back(run->clone());
            ++nextCheckpoint;
        }
        while (next < list.size() && list[next].frame <= run->frame()) {
            list[next].down ? run->touchDown() : run->touchUp();
            ++next;
        }
        run->step();
        reference_.push_back(snapshot(*run));
    }
    // Presses whose checkpoint frame the run did not reach get the ended run, so finish returns
    // its outcome without stepping.
    while (checkpoints.size() < plan.presses.size()) {
        checkpoints.push_back(run->clone());
    }

    for (std::size_t i = 0; i < plan.presses.size(); ++i) {
        int count = 1;
        // Each direction stops at the first shift that fails or does not fit, so the window has no
        // holes. With -1, -2 and +1 to +4 good, the count is 1 + 2 + 4 = 7.
        for (int direction : {-1, 1}) {
            for (int s = 1; s <= maxShift; ++s) {
                TouchPlan shifted = plan;
                Press& p = shifted.presses[i];
                p.down += direction * s;
                p.up += direction * s;
                const bool fits =
                    p.down >= checkpointFrames[i] && (i == 0 || p.down >= plan.presses[i - 1].up) &&
                    (i + 1 == plan.presses.size() || p.up <= plan.presses[i + 1].down);
                if (!fits) {
                    break;
                }
                const std::vector<Event> moved = events(shifted);
                std::unique_ptr<RunState> trial = checkpoints[i]->clone();
                std::size_t from = 0;
                while (from < moved.size() && moved[from].frame < trial->frame()) {
                    ++from;
                }
                if (!finish(*trial, moved, from, std::max(p.up, plan.presses[i].up))) {
                    break;
                }
                ++count;
            }
        }
        result.push_back(count);
    }
    return result;
}

float ProofAnalysis::noTouchX() const {
    return replay(TouchPlan{}, false).finalX;
}

float ProofAnalysis::randomMedianX(int runs, std::uint32_t seed) const {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> gap(0.1, 1.2);
    std::uniform_real_distribution<double> hold(0.03, 0.5);
    const double dt = start_.dt();
    const int limit = static_cast<int>(kMaxRunSeconds / dt);
    std::vector<float> reached;
    for (int r = 0; r < runs; ++r) {
        TouchPlan plan;
        double t = gap(random);
        while (t < kMaxRunSeconds) {
            Press p;
            p.down = TouchPlan::frameOf(t, dt);
            t += hold(random);
            // A short hold can start and end in the same frame at a low rate, so the release is
            // put at least one frame after the touch.
            p.up = std::max(p.down + 1, TouchPlan::frameOf(t, dt));
            plan.presses.push_back(p);
            t += gap(random);
            if (p.down > limit) {
                break;
            }
        }
        reached.push_back(replay(plan, false).finalX);
    }
    std::sort(reached.begin(), reached.end());
    if (reached.empty()) {
        return 0.0f;
    }
    const std::size_t n = reached.size();
    // An even number of runs takes the mean of the middle two: 10, 20, 30, 40 gives 25.
    return n % 2 ? reached[n / 2] : 0.5f * (reached[n / 2 - 1] + reached[n / 2]);
}
