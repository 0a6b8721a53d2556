/*
 * Builds a script of presses one at a time and backs up when a press leads nowhere. explore()
 * plays a clone of its node untouched to find the frame of death, has candidates() score presses
 * before that frame and order() rank them, then plays the best on fresh clones and calls itself on
 * each that survives. The node itself is never stepped, so all siblings start from the same state.
 * plan_, nodes_ and clearFrame_ are shared by every level of the recursion, and plan_ holds the
 * presses on the path to the current node.
 */
#include "tools/stagecheck/ClearSearch.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kClearedScore = std::numeric_limits<int>::max();
constexpr double kMaxRunSeconds = 400.0;

// Runs untouched until the run ends or `limit` frames have been stepped in all; early when the
// runner stands on a surface again after `landAfter`.
void runUntouched(RunState& run, int limit, int landAfter) {
    while (run.running() && run.frame() < limit) {
        run.step();
        if (run.frame() > landAfter && run.player().isWalking) {
            return;
        }
    }
}

}  // namespace

// Only a reference to start is kept, so that run must outlive the search. The time limit becomes a
// frame count, about 48000 at 120 Hz.
ClearSearch::ClearSearch(const RunState& start, SearchOptions options)
    : start_(start), options_(std::move(options)) {
    maxFrames_ = static_cast<int>(kMaxRunSeconds / start.dt());
}

SearchResult ClearSearch::run() {
    SearchResult result;
    plan_.presses.clear();
    nodes_ = 0;
    result.cleared = explore(start_, 0);
    result.plan = plan_;
    result.frames = clearFrame_;
    result.nodes = nodes_;
    return result;
}

// On true, plan_ holds the whole script and clearFrame_ is set; on false, plan_ is as it was on
// entry, because each failed press is popped again.
bool ClearSearch::explore(const RunState& node, int tick) {
    if (++nodes_ > options_.maxNodes) {
        return false;
    }
    std::unique_ptr<RunState> ahead = node.clone();
    runUntouched(*ahead, maxFrames_, std::numeric_limits<int>::max());
    if (ahead->cleared()) {
        clearFrame_ = ahead->frame();
        return true;
    }
    if (!ahead->killed()) {
        return false;  // stuck until the time limit: no touch before can help here
    }
    std::vector<Candidate> list = candidates(node, tick, ahead->frame());
    ahead.reset();
    order(list);
    const int tf = options_.tickFrames;
    int tried = 0;
    for (const Candidate& c : list) {
        if (tried >= options_.maxChildren || nodes_ > options_.maxNodes) {
            break;
        }
        ++tried;
        std::unique_ptr<RunState> child = node.clone();
        // Ticks count from frame 0, so the child first catches up: for tick 100 at two frames per
        // tick, a node at frame 150 is stepped 50 more.
        child->steps(c.tick * tf - child->frame());
        child->touchDown();
        child->steps(c.hold * tf);
        child->touchUp();
        // Pushed before the recursion, so deeper presses follow it and a success at any depth
        // leaves the list complete and in order.
        plan_.presses.push_back(Press{c.tick * tf, (c.tick + c.hold) * tf});
        if (child->running() && explore(*child, c.tick + c.hold)) {
            return true;
        }
        // The stage can also be cleared while the press is still held; then there is no further
        // decision to explore.
        if (child->cleared()) {
            clearFrame_ = child->frame();
            return true;
        }
        plan_.presses.pop_back();
    }
    return false;
}

std::vector<ClearSearch::Candidate> ClearSearch::candidates(const RunState& node, int tick,
                                                            int deathFrame) {
    const int tf = options_.tickFrames;
    // The last tick that starts before the death: with two frames per tick and a death at frame
    // 241, tick 120 (frame 240).
    const int last = (deathFrame - 1) / tf;
    const int first = std::max(tick, last - options_.lookbackTicks);
    const int settle = deathFrame + options_.settleTicks * tf;
    std::vector<Candidate> list;
    std::unique_ptr<RunState> cursor = node.clone();
    cursor->steps(first * tf - cursor->frame());
    for (int t = first; t <= last && cursor->running(); ++t) {
        // A press that would not act is left out, since it could not change the death.
        if (cursor->frame() == t * tf && cursor->touchWouldAct()) {
            static const std::vector<int> kTap{1};
            const std::vector<int>& holds =
                cursor->player().actionType == 2 ? options_.flyHolds : kTap;
            for (int hold : holds) {
                std::unique_ptr<RunState> trial = cursor->clone();
                trial->touchDown();
                trial->steps(hold * tf);
                trial->touchUp();
                // A landing after the old death frame ends the trial early; the run still counts
                // as running and gets the same score as one that lived to settle.
                runUntouched(*trial, settle, deathFrame);
                Candidate c;
                c.tick = t;
                c.hold = hold;
                if (trial->cleared()) {
                    c.score = kClearedScore;
                } else if (trial->running()) {
                    c.score = settle;  // lived (or landed) past the death: as good as it gets
                } else {
                    c.score = trial->frame();
                }
                list.push_back(c);
            }
        }
        cursor->steps(tf);
    }
    return list;
}

void ClearSearch::order(std::vector<Candidate>& list) {
    if (list.empty()) {
        return;
    }
    int best = 0;
    for (const Candidate& c : list) {
        best = std::max(best, c.score);
    }
    // The longest run of consecutive ticks whose best press reaches the best score; its middle
    // is where presses are tried first.
    int runStart = -1;
    int bestStart = 0;
    int bestLength = 0;
    int previous = std::numeric_limits<int>::min();
    int length = 0;
    std::vector<int> ticks;
    // The list still has rising ticks here, with one entry per hold, so comparing with the last
    // stored tick is enough to drop repeats.
    for (const Candidate& c : list) {
        if (c.score == best && (ticks.empty() || ticks.back() != c.tick)) {
            ticks.push_back(c.tick);
        }
    }
    for (int t : ticks) {
        if (t == previous + 1) {
            ++length;
        } else {
            runStart = t;
            length = 1;
        }
        // Strictly longer, so of two equal runs the earlier one stays.
        if (length > bestLength) {
            bestLength = length;
            bestStart = runStart;
        }
        previous = t;
    }
    // Twice the middle, to stay in whole numbers: ticks 100 to 103 give 203, and ticks 101 and 102
    // are then both 1 away.
    const int twiceCentre = 2 * bestStart + bestLength - 1;
    std::stable_sort(list.begin(), list.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.score != b.score) {
            return a.score > b.score;
        }
        const int da = std::abs(2 * a.tick - twiceCentre);
        const int db = std::abs(2 * b.tick - twiceCentre);
        if (da != db) {
            return da < db;
        }
        return a.hold < b.hold;
    });
}
