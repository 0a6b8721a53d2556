/*
 * Replays a timed plan on simulated displays and tests how far its presses can shift. The window
 * measurements take the presses in plan order over one set of lanes, one per rate and seed. For
 * each press, advance() brings a lane's cursor to just before the earliest shift, prepare()
 * records the unmoved run from there, and good() judges a shift by cloning the cursors in trial().
 * Cursors never step back, so this order must hold.
 */
#include "tools/stagecheck/JitterAnalysis.h"

#include <algorithm>
#include <cmath>

#include "tools/stagecheck/UpdateSequence.h"

namespace {

// A moved press is good on a run when the run rejoins the run with the press unmoved, or is
// still going this long after the press (seconds).
constexpr double kHorizonSeconds = 3.0;
// A moved press's events come this long after the cursor's last frame start (seconds).
constexpr double kCursorLead = 0.002;
// Comparison starts this long after both versions of the press have been released.
constexpr double kSettleSeconds = 0.03;

void apply(RunState& run, bool down) {
    down ? run.touchDown() : run.touchUp();
}

}  // namespace

std::vector<JitterAnalysis::Event> JitterAnalysis::events(const TimedPlan& plan) {
    std::vector<Event> list;
    for (const TimedPress& p : plan.presses) {
        list.push_back(Event{p.down, true});
        list.push_back(Event{p.up, false});
    }
    // Stable, so events at the same millisecond keep plan order: a press of zero length still goes
    // down before it goes up.
    std::stable_sort(list.begin(), list.end(),
                     [](const Event& a, const Event& b) { return a.ms < b.ms; });
    return list;
}

JitterAnalysis::Outcome JitterAnalysis::play(const TimedPlan& plan, const DisplaySpec& display,
                                             std::vector<Point2D>* path, Clearance* clearance,
                                             UpdateSequence* sequence) const {
    std::unique_ptr<RunState> run = start_.cloneOnDisplay(display);
    if (sequence) {
        run->record(*sequence);
    }
    const std::vector<Event> list = events(plan);
    std::size_t next = 0;
    while (run->running() && run->time() < kMaxRunSeconds) {
        // Several events can fall due in one frame, so all of them are applied before the step.
        while (next < list.size() && TimedPlan::due(list[next].ms, run->time())) {
            apply(*run, list[next++].down);
        }
        if (run->step()) {
            if (path) {
                path->emplace_back(run->player().positionX, run->player().positionY);
            }
            // The update that ends the run is left out, since clearance describes only a run that
            // goes on.
            if (clearance && run->running()) {
                clearance->observe(run->manager());
            }
        }
    }
    Outcome out;
    out.cleared = run->cleared();
    out.seconds = run->time();
    out.finalX = run->player().positionX;
    return out;
}

int JitterAnalysis::clears(const TimedPlan& plan, double hz, double jitter, int seeds,
                           std::uint64_t firstSeed) const {
    int count = 0;
    for (int s = 0; s < seeds; ++s) {
        count +=
            play(plan, DisplaySpec{hz, jitter, firstSeed + static_cast<std::uint64_t>(s)}).cleared
                ? 1
                : 0;
    }
    return count;
}

std::vector<JitterAnalysis::Lane> JitterAnalysis::lanes(const std::vector<double>& rates,
                                                        const WindowOptions& options) const {
    std::vector<Lane> all;
    for (std::size_t r = 0; r < rates.size(); ++r) {
        for (int s = 0; s < options.windowSeeds; ++s) {
            Lane lane;
            // Every rate gets the same seeds: two rates with 20 seeds from 1001 make 40 lanes,
            // seeds 1001 to 1020 for each rate.
            lane.cursor = start_.cloneOnDisplay(DisplaySpec{
                rates[r], options.jitter, options.firstSeed + static_cast<unsigned>(s)});
            lane.rate = static_cast<int>(r);
            all.push_back(std::move(lane));
        }
    }
    return all;
}

void JitterAnalysis::advance(Lane& lane, const std::vector<Event>& list, int ms) {
    RunState& run = *lane.cursor;
    // Only frames that start before this bound are stepped, 0.998 s for an `ms` of 1000. The last
    // step may carry the cursor's time past `ms`, but no stepped frame started within the lead.
    const double before = ms / 1000.0 - kCursorLead;
    while (run.running() && run.time() < before) {
        // `applied` stays with the lane from press to press, so a later call resumes where this
        // one stopped and no event is applied twice.
        while (lane.applied < list.size() && TimedPlan::due(list[lane.applied].ms, run.time())) {
            apply(run, list[lane.applied++].down);
        }
        run.step();
    }
}

void JitterAnalysis::prepare(Lane& lane, const std::vector<Event>& list, double untilSeconds) {
    std::unique_ptr<RunState> run = lane.cursor->clone();
    std::size_t next = lane.applied;
    lane.referenceBase = run->frame();
    lane.until = untilSeconds;
    lane.reference.clear();
    // The state before the first step is entry 0, and every step adds one entry whatever step()
    // answers. This keeps the index equal to the frame less `referenceBase`, which trial() relies
    // on.
    lane.reference.push_back(RunSnapshot::of(*run));
    while (run->running() && run->time() <= untilSeconds) {
        while (next < list.size() && TimedPlan::due(list[next].ms, run->time())) {
            apply(*run, list[next++].down);
        }
        run->step();
        lane.reference.push_back(RunSnapshot::of(*run));
    }
    // Clearing and still going at the end both count as good; only a killed run is bad.
    lane.good = !run->killed();
}

bool JitterAnalysis::trial(const Lane& lane, const std::vector<Event>& shifted,
                           double settleSeconds) {
    std::unique_ptr<RunState> run = lane.cursor->clone();
    // The count of applied events also fits the shifted list: fits() keeps the press between its
    // neighbours, so the events before it stand in the same places.
    std::size_t next = lane.applied;
    while (run->running() && run->time() <= lane.until) {
        while (next < shifted.size() && TimedPlan::due(shifted[next].ms, run->time())) {
            apply(*run, shifted[next++].down);
        }
        run->step();
        // A match proves something only once both versions of the press are over. With a press
        // moved later, the two runs are still identical before the original time, and comparing
        // there would pass the shift without trying it.
        if (run->time() > settleSeconds) {
            const auto at = static_cast<std::size_t>(run->frame() - lane.referenceBase);
            // The reference is shorter than this run when it ended early, so the index is checked
            // first.
            if (at < lane.reference.size() && RunSnapshot::of(*run) == lane.reference[at]) {
                return lane.good;  // back on the reference run: it goes on as that one does
            }
        }
    }
    return !run->killed();
}

bool JitterAnalysis::fits(const TimedPlan& plan, std::size_t i, int shift, const WindowOptions& o) {
    const TimedPress& p = plan.presses[i];
    if (std::abs(shift) > o.maxShiftMs || p.down + shift < 0) {
        return false;
    }
    // With the previous release at 480 and a gap of 20, a press at 510 may move to 500 but not to
    // 495.
    if (i > 0 && p.down + shift < plan.presses[i - 1].up + o.gapMs) {
        return false;
    }
    return i + 1 >= plan.presses.size() || p.up + shift + o.gapMs <= plan.presses[i + 1].down;
}

bool JitterAnalysis::good(std::vector<Lane>& all, int rate, const TimedPlan& plan, std::size_t i,
                          int shift, double share, int* score) {
    // Runs that were lost before the press say nothing about it.
    int total = 0;
    for (const Lane& lane : all) {
        total += lane.rate == rate && lane.cursor->running() ? 1 : 0;
    }
    // The small subtraction keeps a rounding error just above a whole number from asking for one
    // more run: 0.95 of 20 lanes needs 19. With no lane running, `total` and `need` are both 0, so
    // the rate passes with score 1000 and does not limit the shift.
    const int need = static_cast<int>(std::ceil(share * total - 1e-9));
    TimedPlan moved = plan;
    moved.presses[i].down += shift;
    moved.presses[i].up += shift;
    const std::vector<Event> list = events(moved);
    // The later of the two releases counts: a release at 600 ms moved by -50 settles at 0.63 s,
    // moved by +50 at 0.68 s.
    const double settle =
        std::max(plan.presses[i].up, moved.presses[i].up) / 1000.0 + kSettleSeconds;
    int passed = 0;
    int seen = 0;
    for (const Lane& lane : all) {
        if (lane.rate != rate || !lane.cursor->running()) {
            continue;
        }
        ++seen;
        // Shift 0 is the reference run itself, already judged by prepare(), so it needs no replay.
        passed += (shift == 0 ? lane.good : trial(lane, list, settle)) ? 1 : 0;
        // With 20 lanes and 19 needed, the second failure ends the loop.
        if (passed + (total - seen) < need) {
            break;  // cannot reach the share any more
        }
    }
    if (score) {
        *score = total > 0 ? passed * 1000 / total : 1000;
    }
    return passed >= need;
}

std::vector<std::vector<PressWindow>> JitterAnalysis::windows(const TimedPlan& plan,
                                                              const std::vector<double>& rates,
                                                              const WindowOptions& options) const {
    const std::vector<Event> list = events(plan);
    std::vector<Lane> all = lanes(rates, options);
    const double share = options.windowShare;
    std::vector<std::vector<PressWindow>> result;
    for (std::size_t i = 0; i < plan.presses.size(); ++i) {
        const TimedPress& p = plan.presses[i];
        int earliest = 0;
        // The cursors are placed once per press and cannot go back, so the earliest shift allowed
        // has to be known before they advance.
        while (fits(plan, i, earliest - options.stepMs, options)) {
            earliest -= options.stepMs;
        }
        // One end serves all shifts, so it allows for the largest: a release at 600 ms with 250 ms
        // of shift gives 3.85 s.
        const double until = (p.up + options.maxShiftMs) / 1000.0 + kHorizonSeconds;
        for (Lane& lane : all) {
            advance(lane, list, p.down + earliest);
            prepare(lane, list, until);
        }
        std::vector<PressWindow> perRate;
        for (std::size_t r = 0; r < rates.size(); ++r) {
            const int rate = static_cast<int>(r);
            PressWindow w;
            // When the unmoved press is not good, `w` keeps its default lo 1 and hi 0, which reads
            // as empty.
            if (good(all, rate, plan, i, 0, share)) {
                w.lo = 0;
                w.hi = 0;
                // The search stops at the first bad shift, so good shifts beyond a bad one do not
                // widen the window.
                for (int s = options.stepMs;
                     fits(plan, i, s, options) && good(all, rate, plan, i, s, share);
                     s += options.stepMs) {
                    w.hi = s;
                }
                for (int s = -options.stepMs;
                     fits(plan, i, s, options) && good(all, rate, plan, i, s, share);
                     s -= options.stepMs) {
                    w.lo = s;
                }
            }
            perRate.push_back(w);
        }
        result.push_back(perRate);
    }
    return result;
}

TimedPlan JitterAnalysis::centre(const TimedPlan& plan, const std::vector<double>& rates,
                                 const WindowOptions& options) const {
    TimedPlan moved = plan;
    std::vector<Event> list = events(moved);
    std::vector<Lane> all = lanes(rates, options);
    for (std::size_t i = 0; i < moved.presses.size(); ++i) {
        int earliest = 0;
        while (fits(moved, i, earliest - options.stepMs, options)) {
            earliest -= options.stepMs;
        }
        const TimedPress& p = moved.presses[i];
        const double until = (p.up + options.maxShiftMs) / 1000.0 + kHorizonSeconds;
        for (Lane& lane : all) {
            advance(lane, list, p.down + earliest);
            prepare(lane, list, until);
        }
        // Every shift on the grid: good when it clears often enough at every rate; its score
        // (for when none is good) the fewest clears at any rate.
        int bestStart = 0;
        int bestLength = 0;
        int runStart = 0;
        int runLength = 0;
        int bestScore = -1;
        int bestScoreShift = 0;
        for (int s = earliest; fits(moved, i, s, options); s += options.stepMs) {
            bool allGood = true;
            int score = 1000;
            for (std::size_t r = 0; r < rates.size() && allGood; ++r) {
                int rateScore = 0;
                allGood =
                    good(all, static_cast<int>(r), moved, i, s, options.windowShare, &rateScore);
                score = std::min(score, rateScore);
            }
            // Starting from -1, the first shift is always taken. Equal scores go to the smaller
            // move, and at equal distance the earlier shift stays.
            if (score > bestScore ||
                (score == bestScore && std::abs(s) < std::abs(bestScoreShift))) {
                bestScore = score;
                bestScoreShift = s;
            }
            if (allGood) {
                if (runLength == 0) {
                    runStart = s;
                }
                ++runLength;
                // Strictly longer, so of two equally long ranges the earlier one is kept.
                if (runLength > bestLength) {
                    bestLength = runLength;
                    bestStart = runStart;
                }
            } else {
                runLength = 0;
            }
        }
        int shift = bestScoreShift;
        if (bestLength > 0) {
            // Six good steps of 5 ms from -10 to 15 give -10 + 25 / 2 = 2, and taking off the
            // remainder 12 % 5 = 2 gives shift 0, the earlier of the two middle steps.
            const int middle = bestStart + (bestLength - 1) * options.stepMs / 2;
            shift = middle - (middle - bestStart) % options.stepMs;  // on the grid
        }
        if (shift != 0) {
            moved.presses[i].down += shift;
            moved.presses[i].up += shift;
            // The lanes still have to pass this press, so the next advance() must see it at its
            // new time.
            list = events(moved);
        }
    }
    return moved;
}
