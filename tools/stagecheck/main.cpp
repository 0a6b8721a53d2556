// plovantis-stagecheck: reads stages strictly, checks their layout rules and proves each one
// clearable in each mode and frame rate by searching for a touch script on the real simulation.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/Game/Manager/TrigonManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "tools/stagecheck/ParallelProofs.h"
#include "tools/stagecheck/ProofJob.h"
#include "tools/stagecheck/ReplayWriter.h"
#include "tools/stagecheck/StageFile.h"
#include "tools/stagecheck/StagePicture.h"
#include "tools/stagecheck/StageRules.h"

namespace {

const char* kUsage =
    "usage: plovantis-stagecheck [--stage N | --file PATH]... [--mode 0|1] [--hz 60,120]\n"
    "                            [--json] [--write-replays] [--pictures DIR] [--jobs N]\n"
    "                            [--windows] [--no-windows]\n"
    "Without --stage or --file every stage 1 to 8 is checked; without --mode both modes.\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "plovantis-stagecheck: %s\n", message.c_str());
    return 2;
}

bool parseInt(const std::string& text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < -100000 || value > 100000) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// "STAGE_3.txt" -> 3; 0 when the name does not follow that pattern.
int stageNumberFromName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    int n = 0;
    if (name.rfind("STAGE_", 0) == 0 && name.size() > 10 &&
        name.compare(name.size() - 4, 4, ".txt") == 0 &&
        parseInt(name.substr(6, name.size() - 10), n) && n > 0) {
        return n;
    }
    return 0;
}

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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, int>> files;  // path, stage number
    std::vector<int> modes;
    std::vector<int> rates{60, 120};
    bool json = false;
    bool writeReplays = false;
    bool windows = true;
    bool details = false;
    int jobs = 0;
    std::string pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--stage") {
            int n = 0;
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
            files.emplace_back(argv[i], stageNumberFromName(argv[i]));
        } else if (arg == "--mode") {
            int m = 0;
            if (!hasValue || !parseInt(argv[++i], m) || (m != 0 && m != 1)) {
                return fail("--mode must be 0 (normal) or 1 (Extreme)");
            }
            modes = {m};
        } else if (arg == "--hz") {
            if (!hasValue) {
                return fail("--hz needs a list of frame rates, e.g. 60,120");
            }
            rates.clear();
            std::string list = argv[++i];
            std::size_t from = 0;
            while (from <= list.size()) {
                const std::size_t comma = list.find(',', from);
                const std::string item = list.substr(from, comma - from);
                int hz = 0;
                if (!parseInt(item, hz) || (hz != 60 && hz != 120)) {
                    return fail("--hz takes 60 and/or 120, separated by a comma (got \"" + item +
                                "\")");
                }
                rates.push_back(hz);
                if (comma == std::string::npos) {
                    break;
                }
                from = comma + 1;
            }
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--write-replays") {
            writeReplays = true;
        } else if (arg == "--windows") {
            details = true;
        } else if (arg == "--no-windows") {
            windows = false;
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
            std::fputs(kUsage, stderr);
            return fail("unknown option " + arg);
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
    if (writeReplays) {
        bool has60 = false;
        bool has120 = false;
        for (int hz : rates) {
            has60 = has60 || hz == 60;
            has120 = has120 || hz == 120;
        }
        if (!has60 || !has120) {
            return fail("--write-replays needs both rates (a replay must clear at 60 and 120 Hz)");
        }
    }

    setLogQuiet(true);
    SettingsStore::getInstance().setMemoryOnly(true);
    TrigonManager::getInstance();  // built once, before any run

    std::vector<StageFile> stages(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string error;
        if (!StageFile::load(files[i].first, files[i].second, stages[i], error) ||
            !StageRules::check(stages[i], error)) {
            return fail(error);
        }
    }

    const auto begin = std::chrono::steady_clock::now();
    std::vector<ProofJob> list;
    for (const StageFile& stage : stages) {
        for (int mode : modes) {
            for (int hz : rates) {
                ProofJob job;
                job.stage = &stage;
                job.mode = mode;
                job.hz = hz;
                job.measureWindows = windows || details;
                job.details = details;
                job.keepPath = !pictures.empty() && mode == 0 && hz == 60;
                list.push_back(job);
            }
        }
    }
    const std::vector<ProofResult> results = ParallelProofs::run(list, jobs);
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
            for (std::size_t i = 0; i < r.windows.size(); ++i) {
                std::printf("%s mode %d %d Hz press %zu at frame %d, x %.0f: window %d\n",
                            r.name.c_str(), r.mode, r.hz, i + 1, r.plan.presses[i].down,
                            static_cast<double>(r.pressX[i]), r.windows[i]);
            }
        }
    }
    std::fprintf(stderr, "plovantis-stagecheck: %zu proofs in %.2f s, %s\n", results.size(), wall,
                 allCleared ? "all cleared" : "NOT all cleared");

    if (writeReplays) {
        std::string error;
        if (!ReplayWriter::write(stages, results, error)) {
            std::fprintf(stderr, "plovantis-stagecheck: %s\n", error.c_str());
            return 1;
        }
    }
    if (!pictures.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(pictures, ec);
        for (const StageFile& stage : stages) {
            const ProofResult* shown = nullptr;
            for (const ProofResult& r : results) {
                if (r.stage == stage.number && r.name == stage.name && !r.path.empty()) {
                    shown = &r;
                }
            }
            const std::string out =
                pictures + "/" + std::filesystem::path(stage.name).stem().string() + ".png";
            std::string error;
            if (!StagePicture::save(stage, shown ? &shown->path : nullptr, out, error)) {
                return fail(error);
            }
        }
    }
    return allCleared ? 0 : 1;
}
