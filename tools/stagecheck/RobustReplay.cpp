#include "tools/stagecheck/RobustReplay.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Classes/Game/Manager/TouchScript.h"
#include "tools/stagecheck/ClearSearch.h"
#include "tools/stagecheck/RateSweep.h"

namespace {

// Settings of the search (settle ticks, lookback ticks, shortest fly hold in ticks) tried in
// turn; other settings give other scripts, and one of them usually leaves room on every
// display. The last ones leave out the short fly presses: a short press that just lifts the
// runner over a gate at 60 Hz is the first to fail when frames come late.
constexpr int kVariants[][3] = {{30, 54, 0},  {20, 54, 0},  {40, 54, 0},  {30, 44, 0}, {30, 64, 0},
                                {50, 60, 0},  {16, 40, 0},  {60, 70, 0},  {24, 50, 0}, {30, 54, 6},
                                {30, 54, 10}, {20, 54, 10}, {40, 54, 10}, {30, 44, 15}};

// Moves every press that still sits off the middle of the window all rates share, measured as
// the check measures it (every other press in place), onto that middle; a few rounds, since a
// moved press changes its neighbours' windows. Presses already in the middle stay where they
// are, and no press comes closer than the gap to its neighbours.
TimedPlan trimToWindows(const JitterAnalysis& analysis, TimedPlan plan,
                        const RobustReplay::Settings& settings) {
    const WindowOptions& o = settings.centring;
    for (int round = 0; round < 3; ++round) {
        const std::vector<std::vector<PressWindow>> all = analysis.windows(plan, settings.rates, o);
        TimedPlan next = plan;
        bool moved = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            PressWindow joint{-o.maxShiftMs, o.maxShiftMs};
            for (const PressWindow& w : all[i]) {
                joint.lo = std::max(joint.lo, w.lo);
                joint.hi = std::min(joint.hi, w.hi);
            }
            const int offset = joint.offset();
            if (joint.empty() ||
                std::abs(offset) <= std::max(o.stepMs, joint.width(o.stepMs) / 10)) {
                continue;
            }
            const int shift = offset / o.stepMs * o.stepMs;
            TimedPress& p = next.presses[i];
            if ((i > 0 && p.down + shift < next.presses[i - 1].up + o.gapMs) ||
                (i + 1 < next.presses.size() &&
                 p.up + shift + o.gapMs > next.presses[i + 1].down)) {
                continue;
            }
            p.down += shift;
            p.up += shift;
            moved = true;
        }
        if (!moved) {
            break;
        }
        plan = next;
    }
    return plan;
}

}  // namespace

bool RobustReplay::find(const StageFile& stage, int mode, const Settings& settings, TimedPlan& out,
                        std::string& note) {
    const std::unique_ptr<RunState> start =
        RunState::start(stage.path, stage.number, mode, 1.0 / 60.0);
    const JitterAnalysis analysis(*start);
    int bestWorst = -1;
    for (const auto& variant : kVariants) {
        SearchOptions options;
        options.settleTicks = variant[0];
        options.lookbackTicks = variant[1];
        std::erase_if(options.flyHolds, [&](int hold) { return hold < variant[2]; });
        const SearchResult found = ClearSearch(*start, options).run();
        if (!found.cleared) {
            continue;
        }
        TimedPlan plan = TimedPlan::fromFrames(found.plan, 1.0 / 60.0);
        for (int pass = 0; pass < settings.passes; ++pass) {
            plan = analysis.centre(plan, settings.rates, settings.centring);
        }
        plan = trimToWindows(analysis, plan, settings);
        // A replay must also clear on every display with exact frame times (the game's own
        // tests play it so), which jittered runs do not cover: the movies snap the runner back
        // to their marks, losing what the last frame overshot; with exact frames that loss is
        // the same at every mark, and late in a stage such a run can be several frames (80 ms
        // and more at 60 Hz) ahead of every jittered one. Counted as no clear at all.
        int worst = settings.seeds;
        if (!RateSweep::run(analysis, plan, settings.constantRates).failures().empty()) {
            worst = 0;
        }
        for (double hz : settings.rates) {
            if (worst < settings.minClears) {
                break;
            }
            worst = std::min(worst, analysis.clears(plan, hz, settings.jitter, settings.seeds, 1));
        }
        if (worst > bestWorst) {
            bestWorst = worst;
            out = plan;
        }
        if (worst >= settings.minClears) {
            note = "search " + std::to_string(variant[0]) + "/" + std::to_string(variant[1]) + "/" +
                   std::to_string(variant[2]) + ": " + std::to_string(worst) + " of " +
                   std::to_string(settings.seeds) + " at the worst rate";
            return true;
        }
    }
    note = bestWorst < 0 ? "no search cleared the stage"
                         : "best script clears " + std::to_string(bestWorst) + " of " +
                               std::to_string(settings.seeds) +
                               " at its worst rate (0: not with exact frame times)";
    return false;
}

std::string RobustReplay::path(const StageFile& stage, int mode) {
    return (std::filesystem::path(stage.path).parent_path() / "replays" /
            TouchScript::replayFileName(stage.number, mode))
        .string();
}

bool RobustReplay::write(const StageFile& stage, int mode, const TimedPlan& plan,
                         std::string& error) {
    if (stage.number < 1) {
        error = stage.name + ": replays are only written for files named STAGE_<n>.txt";
        return false;
    }
    const std::string file = path(stage, mode);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream stream(file);
    stream
        << "# " << stage.name << " mode " << mode
        << ": every press in the middle of its window on jittered displays of 60 to 240 Hz,"
           " a clear at every constant rate from 50 to 240 Hz (written by plovantis-stagecheck)\n"
        << plan.toScript().toText();
    if (!stream) {
        error = file + ": cannot be written";
        return false;
    }
    return true;
}

bool RobustReplay::load(const StageFile& stage, int mode, TimedPlan& plan, std::string& error) {
    const std::string file = path(stage, mode);
    std::string problem;
    const std::optional<TouchScript> script = TouchScript::load(file, problem);
    if (!script) {
        error = file + ": " + problem;
        return false;
    }
    plan = TimedPlan::fromScript(*script);
    return true;
}
