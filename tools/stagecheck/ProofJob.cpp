/*
 * Makes the complete proof for one job: it searches for a clearing plan, confirms it with a plain
 * replay from the same start, and then measures it. The untouched and random distances are
 * measured even when nothing clears, while seconds, windows and path keep their defaults if the
 * search finds no clear.
 */
#include "tools/stagecheck/ProofJob.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "tools/stagecheck/ClearSearch.h"
#include "tools/stagecheck/ProofAnalysis.h"
#include "tools/stagecheck/RunState.h"

namespace {
constexpr int kMaxWindowShift = 8;  // frames tried on each side of a press
}

std::string ProofResult::toJson() const {
    // The stage's name is left out, so no value needs JSON escaping.
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"stage\":%d,\"mode\":%d,\"hz\":%d,\"cleared\":%s,\"seconds\":%.3f,"
                  "\"touches\":%d,\"window\":%d,\"noTouchX\":%.1f,\"randomMedianX\":%.1f}",
                  stage, mode, hz, cleared ? "true" : "false", seconds,
                  static_cast<int>(plan.presses.size()), window, static_cast<double>(noTouchX),
                  static_cast<double>(randomMedianX));
    return text;
}

ProofResult ProofJob::run() const {
    const auto begin = std::chrono::steady_clock::now();
    ProofResult r;
    r.stage = stage->number;
    r.name = stage->name;
    r.mode = mode;
    r.hz = hz;
    const double dt = 1.0 / hz;
    std::unique_ptr<RunState> start = RunState::start(stage->path, stage->number, mode, dt);

    SearchOptions options;
    // Keeps a search tick at 1/60 s: one frame at 60 Hz, two at 120. Below 60 Hz the division
    // gives 0, which is raised to 1.
    options.tickFrames = std::max(1, hz / 60);
    ClearSearch search(*start, options);
    const SearchResult found = search.run();
    r.cleared = found.cleared;
    r.plan = found.plan;
    r.nodes = found.nodes;

    ProofAnalysis analysis(*start);
    if (r.cleared) {
        const ProofAnalysis::Replay check = analysis.replay(r.plan, keepPath);
        r.cleared = check.cleared;  // the search and a plain replay must agree
        r.seconds = check.frames * dt;
        if (measureWindows && !r.plan.presses.empty()) {
            const std::vector<int> all = analysis.windows(r.plan, kMaxWindowShift);
            r.window = *std::min_element(all.begin(), all.end());
            if (details) {
                // The check above holds a path only when keepPath is set, so the positions need
                // their own replay.
                const ProofAnalysis::Replay traced = analysis.replay(r.plan, true);
                r.windows = all;
                for (const Press& p : r.plan.presses) {
                    // A press later than the last replayed frame has no position and gets 0.
                    const std::size_t at = static_cast<std::size_t>(p.down);
                    r.pressX.push_back(at < traced.path.size() ? traced.path[at].x : 0.0f);
                }
            }
        }
        if (keepPath) {
            r.path = check.path;
        }
    }
    r.noTouchX = analysis.noTouchX();
    // Derived from the job alone, so a repeated proof draws the same presses: stage 3, mode 1 at
    // 120 Hz gives 3220.
    const std::uint32_t seed = static_cast<std::uint32_t>(stage->number * 1000 + mode * 100 + hz);
    r.randomMedianX = analysis.randomMedianX(randomRuns, seed);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return r;
}
