/*
 * Chooses one script per stage and mode that clears at both 60 and 120 Hz, and writes it to the
 * replays folder beside the stage file. Candidates come from the given proofs first and then from
 * new searches with other settings; each has to pass clears at both rates. A mode without a
 * cleared proof is skipped, but a mode whose candidates all fail ends the write with an error, and
 * files written before that stay on disk.
 */
#include "tools/stagecheck/ReplayWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Classes/Game/Manager/TouchScript.h"
#include "tools/stagecheck/ClearSearch.h"
#include "tools/stagecheck/ProofAnalysis.h"
#include "tools/stagecheck/RunState.h"

// Converts the script to frames of the given rate and replays it from a new start, so the answer
// covers the script as stored and not the plan it came from.
bool ReplayWriter::clears(const StageFile& stage, int mode, int hz, const TouchScript& script) {
    const double dt = 1.0 / hz;
    std::unique_ptr<RunState> start = RunState::start(stage.path, stage.number, mode, dt);
    ProofAnalysis analysis(*start);
    return analysis.replay(TouchPlan::fromScript(script, dt), false).cleared;
}

bool ReplayWriter::write(const std::vector<StageFile>& stages,
                         const std::vector<ProofResult>& proofs, std::string& error) {
    for (const StageFile& stage : stages) {
        if (stage.number < 1) {
            error = stage.name + ": replays are only written for files named STAGE_<n>.txt";
            return false;
        }
        for (int mode : {0, 1}) {
            const ProofResult* at60 = nullptr;
            const ProofResult* at120 = nullptr;
            // Expects proofs at 60 and 120 Hz, since a rate other than 60 is taken as 120. If two
            // cleared proofs match, the later one is used.
            for (const ProofResult& r : proofs) {
                if (r.name == stage.name && r.mode == mode && r.cleared) {
                    (r.hz == 60 ? at60 : at120) = &r;
                }
            }
            if (!at60 && !at120) {
                continue;  // this mode was not asked for, or it was not cleared
            }
            // Points at from60 or from120, so both are declared outside the blocks that fill them
            // and live until the file is written.
            const TouchScript* chosen = nullptr;
            TouchScript from60;
            TouchScript from120;
            if (at60) {
                from60 = at60->plan.toScript(1.0 / 60);
                // The script's own rate is tested as well, because the proof judged a plan in
                // frames and not this script.
                if (clears(stage, mode, 120, from60) && clears(stage, mode, 60, from60)) {
                    chosen = &from60;
                }
            }
            if (!chosen && at120) {
                from120 = at120->plan.toScript(1.0 / 120);
                if (clears(stage, mode, 60, from120) && clears(stage, mode, 120, from120)) {
                    chosen = &from120;
                }
            }
            // Other settings of the search give other scripts; one of them usually keeps
            // enough room at both rates.
            static const int kVariants[][2] = {{20, 54}, {40, 54}, {30, 44}, {30, 64},
                                               {50, 60}, {16, 40}, {60, 70}, {24, 50}};
            for (const auto& variant : kVariants) {
                for (int hz : {60, 120}) {
                    // Leaves the inner loop only; the remaining variants then stop here too,
                    // before any search. This also keeps from120 from being overwritten once
                    // chosen points at it.
                    if (chosen) {
                        break;
                    }
                    std::unique_ptr<RunState> start =
                        RunState::start(stage.path, stage.number, mode, 1.0 / hz);
                    SearchOptions options;
                    // One frame at 60 Hz and two at 120, so the tick counts of a variant mean the
                    // same time at both rates.
                    options.tickFrames = hz / 60;
                    options.settleTicks = variant[0];
                    options.lookbackTicks = variant[1];
                    const SearchResult found = ClearSearch(*start, options).run();
                    if (found.cleared) {
                        // Used here for candidates of either rate; the step passed to toScript is
                        // the one the plan was found with.
                        from120 = found.plan.toScript(1.0 / hz);
                        if (clears(stage, mode, 60, from120) && clears(stage, mode, 120, from120)) {
                            chosen = &from120;
                        }
                    }
                }
            }
            const std::string label = stage.name + " mode " + std::to_string(mode);
            if (!chosen) {
                error = label + ": neither found script clears at both 60 and 120 Hz";
                return false;
            }
            const std::filesystem::path folder =
                std::filesystem::path(stage.path).parent_path() / "replays";
            std::error_code ec;
            // A failure is not reported here: without the folder the file does not open, and the
            // test of the stream below returns the error.
            std::filesystem::create_directories(folder, ec);
            const std::filesystem::path file =
                folder / TouchScript::replayFileName(stage.number, mode);
            std::ofstream out(file);
            out << "# " << label << ": clears at 60 and 120 Hz (written by plovantis-stagecheck)\n"
                << chosen->toText();
            if (!out) {
                error = file.string() + ": cannot be written";
                return false;
            }
            std::fprintf(stderr, "plovantis-stagecheck: wrote %s\n", file.string().c_str());
        }
    }
    return true;
}
