// plovantis-stagecheck: reads stages strictly, checks their layout rules and proves each one
// clearable in each mode and frame rate by searching for a touch script on the real simulation.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Game/Manager/TrigonManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/TextNumber.h"
#include "tools/stagecheck/ForkPool.h"
#include "tools/stagecheck/ParallelProofs.h"
#include "tools/stagecheck/ProofJob.h"
#include "tools/stagecheck/RateSweep.h"
#include "tools/stagecheck/ReplayWriter.h"
#include "tools/stagecheck/RobustProof.h"
#include "tools/stagecheck/RobustReplay.h"
#include "tools/stagecheck/StageFile.h"
#include "tools/stagecheck/StagePicture.h"
#include "tools/stagecheck/StageRules.h"

namespace {

// Printed with fputs, both on stdout for --help and on stderr by failWithUsage, so a percent sign
// stands single here. Passed to printf as a format, "95 %" would need doubling. The ranges and
// defaults named in the text are kept by hand in main and have to change along with it.
const char* kUsage =
    "usage: plovantis-stagecheck [--stage N | --file PATH]... [--mode 0|1] [--jobs N]\n"
    "                            [--json | --markdown] [--display-hz 60,75,90,120,144,165,240]\n"
    "                            [--seeds N] [--jitter J] [--window-seeds N]\n"
    "                            [--windows | --no-windows] [--sweep-hz 50:240 | --no-sweep]\n"
    "                            [--write-replays] [--pictures DIR]\n"
    "       plovantis-stagecheck --fixed [--stage N | --file PATH]... [--mode 0|1] [--jobs N]\n"
    "                            [--json] [--hz 60,120] [--windows | --no-windows]\n"
    "Checks the stored replays: on jittered displays the lower end of the 95 % interval of the\n"
    "clear rate must reach 99 % at every rate (judged at 400, 1000, 2000 and at most --seeds\n"
    "runs, default 5000), every press in the middle of its window, and every constant\n"
    "rate from 50 to 240 Hz in steps of 0.5 Hz, 59.94 and 119.88 Hz must clear (--sweep-hz\n"
    "FROM:TO narrows it, --no-sweep leaves it out). --write-replays finds the replays first.\n"
    "--fixed: the quick proofs at a fixed frame time of 1/60 and 1/120 s.\n"
    "Without --stage or --file every stage 1 to 8 is checked; without --mode both modes.\n"
    "--json: one object per line; a clearance of null means nothing of that kind came near.\n";

// Returns 2 so that main can report and leave in one statement. The exit status has three values:
// 0 when everything was proven, 1 when a proof ran and did not hold, and 2 when the command line,
// a stage, a replay or an output file stopped the work.
int fail(const std::string& message) {
    std::fprintf(stderr, "plovantis-stagecheck: %s\n", message.c_str());
    return 2;
}

// A command line that does not make sense as a whole: the usage, then what is wrong.
int failWithUsage(const std::string& message) {
    std::fputs(kUsage, stderr);
    return fail(message);
}

// Options that belong to one of the two checks only; given to the other, they would be ignored.
constexpr const char* kRobustOnly[] = {"--display-hz",    "--seeds",    "--jitter",
                                       "--window-seeds",  "--no-sweep", "--sweep-hz",
                                       "--write-replays", "--pictures", "--markdown"};
// An option that main parses for one check only must also be listed in one of these two tables.
// Otherwise the other check accepts it without a word and ignores it.
constexpr const char* kFixedOnly[] = {"--hz"};

// The options given that are ignored in this combination, as one message; empty when none are.
std::string inapplicable(const std::set<std::string>& given, bool fixed) {
    // Looks for the exact spelling in the set main filled while parsing, so the order of the
    // options and repeats of the same one make no difference.
    const auto has = [&](const char* option) { return given.count(option) != 0; };
    if (fixed) {
        // The first hit in table order is reported, not the first on the command line, and just
        // one message comes back even when several options do not fit.
        for (const char* option : kRobustOnly) {
            if (has(option)) {
                return std::string(option) + " does not apply to --fixed (the quick proofs)";
            }
        }
    } else {
        for (const char* option : kFixedOnly) {
            if (has(option)) {
                return std::string(option) +
                       " applies to --fixed only (the robust check takes --display-hz)";
            }
        }
    }
    if (has("--json") && has("--markdown")) {
        return "--json and --markdown are two forms of the same table: give one";
    }
    if (has("--sweep-hz") && has("--no-sweep")) {
        return "--sweep-hz and --no-sweep contradict each other";
    }
    if (has("--windows") && has("--no-windows")) {
        return "--windows and --no-windows contradict each other";
    }
    // With --write-replays the pair is accepted: the window options also go into the replay search
    // as settings.centring, so --window-seeds still has an effect there when the final check
    // measures no windows.
    if (!fixed && has("--window-seeds") && has("--no-windows") && !has("--write-replays")) {
        return "--window-seeds sets the window measures, which --no-windows leaves out";
    }
    return "";
}

// The limit of 100000 is also the upper bound main sets for --seeds and --window-seeds. To allow
// more runs, both places must be raised.
bool parseInt(const std::string& text, int& out) {  // the callers check their own ranges
    return TextNumber::parseWholeInt(text.c_str(), -100000, 100000, out);
}

// "STAGE_3.txt" -> 3; 0 when the name does not follow that pattern.
int stageNumberFromName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    int n = 0;
    // "STAGE_" and ".txt" take 10 characters, so a longer name has at least one between them.
    // "STAGE_3.txt" has 11, and substr(6, 1) gives "3". The size test must stay ahead of compare
    // and substr, which rely on it for their positions. Numbers above 8 pass here; the limit of 8
    // belongs to --stage alone.
    if (name.rfind("STAGE_", 0) == 0 && name.size() > 10 &&
        name.compare(name.size() - 4, 4, ".txt") == 0 &&
        parseInt(name.substr(6, name.size() - 10), n) && n > 0) {
        return n;
    }
    return 0;
}

// The header and the row format repeat the same column widths, so a change to one must be made in
// the other to keep the columns aligned. A longer stage name is not cut; it pushes its row to the
// right.
void printTable(const std::vector<ProofResult>& results) {
    std::printf("%-12s %4s %4s %-8s %8s %7s %7s %9s %13s %7s %7s\n", "stage", "mode", "hz",
                "result", "seconds", "touches", "window", "noTouchX", "randomMedianX", "nodes",
                "wall s");
    for (const ProofResult& r : results) {
        std::printf("%-12s %4d %4d %-8s %8.2f %7zu %7d %9.0f %13.0f %7d %7.2f\n", r.name.c_str(),
                    r.mode, r.hz, r.cleared ? "cleared" : "FAILED", r.seconds,
                    r.plan.presses.size(), r.window, static_cast<double>(r.noTouchX),
                    static_cast<double>(r.randomMedianX), r.nodes, r.wallSeconds);
    }
}

// The quick proofs: a clearing search at a fixed frame time per stage, mode and rate.
int runFixed(const std::vector<StageFile>& stages, const std::vector<int>& modes,
             const std::vector<int>& rates, bool json, bool windows, bool details, int jobs) {
    const auto begin = std::chrono::steady_clock::now();
    std::vector<ProofJob> list;
    for (const StageFile& stage : stages) {
        for (int mode : modes) {
            for (int hz : rates) {
                ProofJob job;
                // The job holds a pointer into the caller's vector, so that vector must neither
                // grow nor go away before ParallelProofs::run has returned.
                job.stage = &stage;
                job.mode = mode;
                job.hz = hz;
                // The per-press lines printed at the end are read from the measured windows, so
                // asking for details turns the measuring on as well.
                job.measureWindows = windows || details;
                job.details = details;
                list.push_back(job);
            }
        }
    }
    const std::vector<ProofResult> results = ParallelProofs::run(list, jobs);
    // Taken before anything is printed, so the time covers building the jobs and running the
    // proofs but not the output.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    bool allCleared = true;
    for (const ProofResult& r : results) {
        allCleared = allCleared && r.cleared;
        if (json) {
            std::printf("%s\n", r.toJson().c_str());
        }
    }
    if (!json) {
        printTable(results);
    }
    if (details) {
        for (const ProofResult& r : results) {
            // The number of measured windows sets the loop, and presses and pressX are read at the
            // same index, so both must be at least as long. A result without windows prints
            // nothing.
            for (std::size_t i = 0; i < r.windows.size(); ++i) {
                std::printf("%s mode %d %d Hz press %zu at frame %d, x %.0f: window %d\n",
                            r.name.c_str(), r.mode, r.hz, i + 1, r.plan.presses[i].down,
                            static_cast<double>(r.pressX[i]), r.windows[i]);
            }
        }
    }
    // The summary goes to stderr, which keeps it out of the results when stdout is sent to a file
    // or another program.
    std::fprintf(stderr, "plovantis-stagecheck: %zu proofs in %.2f s, %s\n", results.size(), wall,
                 allCleared ? "all cleared" : "NOT all cleared");
    return allCleared ? 0 : 1;
}

// A rate as it is written in the table: whole rates without a fraction.
std::string rateText(double hz) {
    char text[32];
    // "%g" drops trailing zeros and keeps up to six significant digits: 60.0 becomes "60" and
    // 59.94 stays "59.94".
    std::snprintf(text, sizeof text, "%g", hz);
    return text;
}

std::string sweepText(const RobustReport& report) {
    if (report.sweepRates == 0) {
        return "-";
    }
    // Builds cleared/total, then how many were played, then the failing rates. With 10 rates, 7
    // played and failures at 59.94 and 61.5 it reads "8/10 (7 played); fails at 59.94, 61.5". The
    // cast to int keeps the subtraction signed.
    std::string text =
        std::to_string(report.sweepRates - static_cast<int>(report.sweepFailures.size())) + "/" +
        std::to_string(report.sweepRates) + " (" + std::to_string(report.sweepPlayed) + " played)";
    for (std::size_t i = 0; i < report.sweepFailures.size(); ++i) {
        // The first failure brings the lead-in and later ones a comma, so a sweep without failures
        // ends after the count of played rates.
        text += (i ? ", " : "; fails at ") + rateText(report.sweepFailures[i]);
    }
    return text;
}

void printRobust(const std::vector<RobustReport>& reports, bool markdown) {
    if (markdown) {
        std::printf(
            "| stage | mode | Hz | clears | lower 95 %% | tightest window ms | 60 Hz frames | "
            "press | offset ms | hazard clearance | wall clearance |\n"
            "|---|---|---|---|---|---|---|---|---|---|---|\n");
    } else {
        std::printf("%-12s %4s %4s %11s %8s %10s %7s %5s %7s %8s %7s %s\n", "stage", "mode", "hz",
                    "clears", "lower95", "window ms", "frames", "press", "offset", "hazards",
                    "walls", "verdict");
    }
    for (const RobustReport& report : reports) {
        for (const RateReport& r : report.rates) {
            const std::string clears = std::to_string(r.clears) + "/" + std::to_string(r.seeds);
            // The table shows the lower end of the interval as a percentage next to the raw count,
            // since the verdict is about that bound and not about the plain share of clears.
            const double lower = r.clearRate().lower() * 100.0;
            if (markdown) {
                // Multiplying by 0.06 turns milliseconds into frames at 60 Hz, which has 60 frames
                // in 1000 ms: a window of 50 ms prints as 3.0. The plain table uses the same
                // factor.
                std::printf("| %d | %d | %s | %s | %.2f %% | %d | %.1f | %d | %d | %.1f | %.1f |\n",
                            report.stage, report.mode, rateText(r.hz).c_str(), clears.c_str(),
                            lower, r.tightestMs, r.tightestMs * 0.06, r.tightestPress,
                            r.worstOffsetMs, static_cast<double>(r.hazards),
                            static_cast<double>(r.walls));
            } else {
                std::printf("%-12s %4d %4s %11s %7.2f%% %10d %7.1f %5d %7d %8.1f %7.1f %s\n",
                            report.name.c_str(), report.mode, rateText(r.hz).c_str(),
                            clears.c_str(), lower, r.tightestMs, r.tightestMs * 0.06,
                            r.tightestPress, r.worstOffsetMs, static_cast<double>(r.hazards),
                            static_cast<double>(r.walls), r.proven ? "proven" : "NOT PROVEN");
            }
        }
    }
    if (markdown) {
        // The leading line break ends the first table; without a blank line Markdown would take
        // the new header as one more row of it.
        std::printf("\n| stage | mode | constant rates cleared | verdict |\n|---|---|---|---|\n");
    }
    // A second pass, because the sweep and the verdict belong to a stage and mode as a whole,
    // while the rows above are one per display rate.
    for (const RobustReport& report : reports) {
        if (markdown) {
            std::printf("| %d | %d | %s | %s |\n", report.stage, report.mode,
                        sweepText(report).c_str(), report.robust() ? "robust" : "NOT ROBUST");
        } else {
            std::printf("%-12s %4d sweep %s: %s\n", report.name.c_str(), report.mode,
                        sweepText(report).c_str(), report.robust() ? "robust" : "NOT ROBUST");
        }
    }
}

// "FROM:TO" in whole or half hertz, 30 <= FROM <= TO <= 360.
bool parseSweep(const std::string& text, double& from, double& to) {
    // Splits at the first colon. In "50:60:70" the second part is "60:70", where strtod stops at
    // the colon, so the text is refused.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    const auto half = [](const std::string& part, double& out) {
        char* end = nullptr;
        out = std::strtod(part.c_str(), &end);
        // The whole part must have been read, and the range test comes before the cast to long, so
        // the cast only sees small values. Doubling a whole or half rate gives a whole number:
        // 59.5 gives 119 and passes, while 59.94 gives 119.88, which is cut to 119 and fails. NaN
        // fails the range comparisons.
        return !part.empty() && end != nullptr && *end == '\0' && out >= 30.0 && out <= 360.0 &&
               out * 2.0 == static_cast<double>(static_cast<long>(out * 2.0));
    };
    return half(text.substr(0, colon), from) && half(text.substr(colon + 1), to) && from <= to;
}

bool parseRates(const std::string& list, std::vector<double>& out) {
    out.clear();
    std::size_t from = 0;
    // The test is <= so that a trailing comma, which puts `from` at the end of the text, still
    // leads to a look at the empty piece after it. That piece yields no rate of 30 or more and the
    // list is refused, as is an empty list.
    while (from <= list.size()) {
        const std::size_t comma = list.find(',', from);
        int hz = 0;
        // Without a further comma the length is npos - from, which is longer than the rest of the
        // text, so substr takes everything up to the end. For "60,75" the pieces are "60" at 0 and
        // "75" at 3. Order and duplicates are kept.
        if (!parseInt(list.substr(from, comma - from), hz) || hz < 30 || hz > 360) {
            return false;
        }
        out.push_back(hz);
        if (comma == std::string::npos) {
            return true;
        }
        from = comma + 1;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, int>> files;  // path, stage number
    std::vector<int> modes;
    std::vector<int> fixedRates{60, 120};
    std::vector<double> displayRates{60.0, 75.0, 90.0, 120.0, 144.0, 165.0, 240.0};
    bool fixed = false;
    bool json = false;
    bool markdown = false;
    bool writeReplays = false;
    bool windows = true;
    bool details = false;
    bool sweep = true;
    double sweepFrom = 50.0;
    double sweepTo = 240.0;
    int jobs = 0;
    int seeds = 5000;
    int windowSeeds = 20;
    double jitter = 0.1;
    std::string pictures;
    std::set<std::string> given;  // the known options on the command line
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Values are stepped over with ++i in the branches below, so just the arguments read as
        // options land in this set. An unknown one gets in too, but parsing then ends before the
        // set is used.
        given.insert(arg);
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--stage") {
            int n = 0;
            // hasValue is tested first, and || stops there, so argv is not read past its end. The
            // other options with a value follow the same order.
            if (!hasValue || !parseInt(argv[++i], n) || n < 1 || n > 8) {
                return fail("--stage needs a stage number from 1 to 8");
            }
            files.emplace_back(
                std::string(PLOVANTIS_SOURCE_STAGES) + "/STAGE_" + std::to_string(n) + ".txt", n);
        } else if (arg == "--file") {
            if (!hasValue || !*argv[i + 1]) {
                return fail("--file needs a path");
            }
            ++i;
            // The number comes from the file name alone, and a name of another form gives 0, which
            // is handed to StageFile::load as it is.
            files.emplace_back(argv[i], stageNumberFromName(argv[i]));
        } else if (arg == "--mode") {
            int m = 0;
            if (!hasValue || !parseInt(argv[++i], m) || (m != 0 && m != 1)) {
                return fail("--mode must be 0 (normal) or 1 (Extreme)");
            }
            // Replaces the list, so the last --mode wins, whereas --stage and --file add to the
            // files each time they are given.
            modes = {m};
        } else if (arg == "--fixed") {
            fixed = true;
        } else if (arg == "--hz") {
            // Read with the parser for display rates, which gives doubles from 30 to 360. The loop
            // then lets just 60 and 120 through and turns them into the whole rates runFixed
            // takes.
            std::vector<double> list;
            if (!hasValue || !parseRates(argv[++i], list)) {
                return fail("--hz takes 60 and/or 120, separated by a comma");
            }
            fixedRates.clear();
            for (double hz : list) {
                if (hz != 60.0 && hz != 120.0) {
                    return fail("--hz takes 60 and/or 120, separated by a comma");
                }
                fixedRates.push_back(static_cast<int>(hz));
            }
        } else if (arg == "--display-hz") {
            if (!hasValue || !parseRates(argv[++i], displayRates)) {
                return fail("--display-hz takes display rates from 30 to 360 Hz, e.g. 60,90,120");
            }
        } else if (arg == "--seeds" || arg == "--window-seeds") {
            int n = 0;
            if (!hasValue || !parseInt(argv[++i], n) || n < 1 || n > 100000) {
                return fail(arg + " needs a number of runs from 1 to 100000");
            }
            (arg == "--seeds" ? seeds : windowSeeds) = n;
        } else if (arg == "--jitter") {
            char* end = nullptr;
            jitter = hasValue ? std::strtod(argv[++i], &end) : -1.0;
            // The range test is written as a negated "inside" because strtod also reads "nan":
            // each comparison with it is false, so the negation refuses it. Written as "below 0 or
            // above 0.5" it would let NaN through.
            if (!hasValue || end == nullptr || *end != '\0' || !(jitter >= 0.0 && jitter <= 0.5)) {
                return fail("--jitter needs a fraction of the frame time from 0 to 0.5");
            }
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--markdown") {
            markdown = true;
        } else if (arg == "--write-replays") {
            writeReplays = true;
        } else if (arg == "--windows") {
            // Windows are measured by default, so this option adds the line for each press instead
            // of switching the measuring on.
            details = true;
        } else if (arg == "--no-windows") {
            windows = false;
        } else if (arg == "--no-sweep") {
            sweep = false;
        } else if (arg == "--sweep-hz") {
            if (!hasValue || !parseSweep(argv[++i], sweepFrom, sweepTo)) {
                return fail(
                    "--sweep-hz takes FROM:TO in whole or half hertz from 30 to 360, e.g. 50:240");
            }
        } else if (arg == "--pictures") {
            if (!hasValue || !*argv[i + 1]) {
                return fail("--pictures needs a folder");
            }
            pictures = argv[++i];
        } else if (arg == "--jobs") {
            if (!hasValue || !parseInt(argv[++i], jobs) || jobs < 1 || jobs > 256) {
                return fail("--jobs needs a number of parallel proofs from 1 to 256");
            }
        } else {
            return failWithUsage("unknown option " + arg);
        }
    }
    if (files.empty()) {
        for (int n = 1; n <= 8; ++n) {
            files.emplace_back(
                std::string(PLOVANTIS_SOURCE_STAGES) + "/STAGE_" + std::to_string(n) + ".txt", n);
        }
    }
    if (modes.empty()) {
        modes = {0, 1};
    }
    // Checked after the whole command line has been read, since --fixed may come after the options
    // it rules out.
    if (const std::string wrong = inapplicable(given, fixed); !wrong.empty()) {
        return failWithUsage(wrong);
    }

    // These calls change state for the whole process, so they stand before the first stage is
    // loaded and ahead of both the quick and the robust check.
    setLogQuiet(true);
    SettingsStore::getInstance().setMemoryOnly(true);
    TrigonManager::getInstance();  // built once, before any run

    // Sized once and not resized afterwards: the quick jobs and the pairs below keep pointers to
    // its elements, which a reallocation would leave dangling.
    std::vector<StageFile> stages(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string error;
        // Every stage is loaded and checked before the first proof starts, so a bad stage ends the
        // program with 2 at once and not after a long search.
        if (!StageFile::load(files[i].first, files[i].second, stages[i], error) ||
            !StageRules::check(stages[i], error)) {
            return fail(error);
        }
    }
    if (fixed) {
        return runFixed(stages, modes, fixedRates, json, windows, details, jobs);
    }

    struct Pair {
        const StageFile* stage;
        int mode;
    };
    // The index into this list ties everything together: the pools work on pair i, and found[i],
    // lines[i] and the report made from it belong to that same pair.
    std::vector<Pair> pairs;
    for (const StageFile& stage : stages) {
        for (int mode : modes) {
            pairs.push_back(Pair{&stage, mode});
        }
    }
    WindowOptions windowOptions;
    windowOptions.jitter = jitter;
    windowOptions.windowSeeds = windowSeeds;

    // Finding and writing comes first, and the check further down then loads its plans through
    // RobustReplay::load, just as it does without this option.
    if (writeReplays) {
        const auto begin = std::chrono::steady_clock::now();
        RobustReplay::Settings settings;
        settings.rates = displayRates;
        settings.jitter = jitter;

        settings.centring = windowOptions;
        const std::vector<std::string> found = ForkPool::run(
            pairs.size(),
            [&](std::size_t i) {
                TimedPlan plan;
                std::string note;
                const bool ok =
                    RobustReplay::find(*pairs[i].stage, pairs[i].mode, settings, plan, note);
                std::fprintf(stderr, "plovantis-stagecheck: %s mode %d: %s\n",
                             pairs[i].stage->name.c_str(), pairs[i].mode, note.c_str());
                // The pool hands back one string per pair, so the plan travels as text: the flag,
                // then the down and up time of each press. Two presses from a successful search
                // might give "1 1500 1580 2400 2450".
                std::string text = ok ? "1" : "0";
                for (const TimedPress& p : plan.presses) {
                    text += " " + std::to_string(p.down) + " " + std::to_string(p.up);
                }
                return text;
            },
            jobs);
        bool allFound = true;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            std::istringstream in(found[i]);
            // Starts at 0 so that an empty answer counts as not found.
            int ok = 0;
            in >> ok;
            TimedPlan plan;
            TimedPress p;
            // Reads whole pairs until the text runs out; a down time without its up time is not
            // added.
            while (in >> p.down >> p.up) {
                plan.presses.push_back(p);
            }
            allFound = allFound && ok == 1;
            std::string error;
            // With nothing to store, write is not called and the loop goes on to the next pair. A
            // plan that has presses is written even when the search flagged it 0; the closing
            // message then says that some are not robust.
            if (plan.presses.empty()) {
                std::fprintf(stderr, "plovantis-stagecheck: %s mode %d: no replay found\n",
                             pairs[i].stage->name.c_str(), pairs[i].mode);
                continue;
            }
            if (!RobustReplay::write(*pairs[i].stage, pairs[i].mode, plan, error)) {
                return fail(error);
            }
        }
        std::fprintf(
            stderr, "plovantis-stagecheck: replays written in %.2f s%s\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
            allFound ? "" : " (SOME NOT ROBUST)");
    }

    const auto begin = std::chrono::steady_clock::now();
    const std::vector<std::string> lines = ForkPool::run(
        pairs.size(),
        [&](std::size_t i) {
            RobustCheck check;
            check.stage = pairs[i].stage;
            check.mode = pairs[i].mode;
            check.rates = displayRates;
            check.rule = SequentialRule::cappedAt(seeds);
            check.windowRates = displayRates;
            // Left out, the sweep list keeps its default, and the summary at the end counts 0
            // constant rates.
            if (sweep) {
                check.sweep = RateSweep::displayRates(sweepFrom, sweepTo);
            }
            check.windows = windowOptions;
            check.measureWindows = windows;
            std::string error;
            // A replay that does not load is reported here, but the check still runs and answers
            // with a line, so the pair keeps its place in the results.
            if (!RobustReplay::load(*check.stage, check.mode, check.plan, error)) {
                std::fprintf(stderr, "plovantis-stagecheck: %s\n", error.c_str());
            }
            return check.run().toLine();
        },
        jobs);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::vector<RobustReport> reports;
    bool allRobust = true;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        RobustReport report;
        // fromLine has to read what toLine wrote in the pool, so a field added to one must be
        // added to the other. A line that cannot be read ends the program with 2 instead of
        // counting as a failed proof.
        if (!RobustReport::fromLine(lines[i], report)) {
            return fail(pairs[i].stage->name + ": a check answered nothing readable");
        }
        report.name = pairs[i].stage->name;
        allRobust = allRobust && report.robust(windows);  // windows not measured: not asked
        if (json) {
            std::printf("%s\n", report.toJson().c_str());
        }
        reports.push_back(report);
    }
    if (!json) {
        printRobust(reports, markdown);
    }
    if (details) {
        for (const RobustReport& r : reports) {
            for (std::size_t i = 0; i < r.joint.size(); ++i) {
                // Plan times are in milliseconds: down 1500 and up 1580 print as "at 1.500 s (held
                // 80 ms)". The bounds carry a sign because they are shifts against the stored
                // press, earlier or later.
                std::printf(
                    "%s mode %d press %zu at %.3f s (held %d ms): good from %+d to %+d ms\n",
                    r.name.c_str(), r.mode, i + 1, r.plan[i].down / 1000.0,
                    r.plan[i].up - r.plan[i].down, r.joint[i].lo, r.joint[i].hi);
            }
        }
    }
    // Adds up the runs each rate really took, which can differ from rate to rate because the
    // judging may stop before the cap: 400 and 1000 runs count as 1400.
    long runs = 0;
    const RobustReport* lowest = nullptr;
    const RateReport* lowestRate = nullptr;
    for (const RobustReport& report : reports) {
        for (const RateReport& r : report.rates) {
            runs += r.seeds;
            // Compares the lower ends of the intervals, not the shares of clears. The strict <
            // keeps the first of equal cells. Both pointers lead into `reports`, so nothing may be
            // added to it from here on.
            if (!lowestRate || r.clearRate().lower() < lowestRate->clearRate().lower()) {
                lowest = &report;
                lowestRate = &r;
            }
        }
    }
    if (lowestRate) {
        std::fprintf(stderr,
                     "plovantis-stagecheck: lowest cell %s mode %d at %s Hz: %d/%d, 95 %% interval "
                     "%.2f to %.2f %%\n",
                     lowest->name.c_str(), lowest->mode, rateText(lowestRate->hz).c_str(),
                     lowestRate->clears, lowestRate->seeds, lowestRate->clearRate().lower() * 100.0,
                     lowestRate->clearRate().upper() * 100.0);
    }
    std::fprintf(stderr,
                 "plovantis-stagecheck: %zu replays on %zu jittered rates (%ld runs) and %zu "
                 "constant rates in %.2f s: %s\n",
                 reports.size(), displayRates.size(), runs,
                 sweep ? RateSweep::displayRates(sweepFrom, sweepTo).size() : std::size_t{0}, wall,
                 allRobust ? "all robust" : "NOT all robust");

    if (!pictures.empty()) {
        std::error_code ec;
        // The overload with an error code does not throw, and a folder that is already there is no
        // error.
        std::filesystem::create_directories(pictures, ec);
        for (const StageFile& stage : stages) {
            std::vector<Point2D> path;
            TimedPlan plan;
            std::string error;
            // The picture shows the mode 0 replay, whatever --mode says, played at 60 Hz. If it
            // does not load, the path stays empty and save gets a null pointer in its place.
            if (RobustReplay::load(stage, 0, plan, error)) {
                const std::unique_ptr<RunState> start =
                    RunState::start(stage.path, stage.number, 0, 1.0 / 60.0);
                JitterAnalysis(*start).play(plan, DisplaySpec{60.0, 0.0, 0}, &path);
            }
            // The stem drops the last extension, so a stage named "STAGE_3.txt" is drawn to
            // "STAGE_3.png" in the given folder.
            const std::string out =
                pictures + "/" + std::filesystem::path(stage.name).stem().string() + ".png";
            if (!StagePicture::save(stage, path.empty() ? nullptr : &path, out, error)) {
                return fail(error);
            }
        }
    }
    // Only the robust check decides between 0 and 1. The outcome of the replay search does not
    // count here, as the check has judged the plans itself.
    return allRobust ? 0 : 1;
}
