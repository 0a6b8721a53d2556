// Start-up figures of the game, release build, headless (SDL's off-screen GL through Mesa):
//   BM_ProcessStartToTitleFrame: from just before the process is spawned to the first title
//     frame presented (read back), on a fresh data folder (a first launch);
//   BM_StageTapToGameFrame: a tap on stage 1 of the select screen to the first frame of the game
//     screen, the fade excluded: the tap's own work (it builds the game screen) plus the frame
//     that shows the game screen alone. Counters: tap_ms, first_frame_ms, and fade_max_ms (the
//     slowest frame inside the fade, where the game screen is first drawn).
// Each figure twice: /0 as the game starts now (the main sheet decodes behind the title, the
// help's atlas behind the select screen), /1 with every shared sheet decoded before the first
// frame (the old start-up); both in one run, so --benchmark_enable_random_interleaving=true
// interleaves them. BM_ProcessStartToTitleFrame's counters: title_load_max_ms (the slowest
// title frame until no sheet is left loading, at least 30 frames), title_median_ms (the median
// title frame after that), title_load_frames, title_tex_MiB (texture memory on the title once
// its loads are done); BM_StageTapToGameFrame's play_tex_MiB: texture memory in play, the help
// tapped away and 120 frames run.
// Every repetition is a new process. Run, for example:
//   startup-bench                                 (15 processes per figure)
//   startup-bench --benchmark_repetitions=31 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Base/TemporaryFolder.h"
#include "bench/startup/StartupProbe.h"

extern char** environ;

namespace {

constexpr const char* kProbeFlag = "--probe";

struct Spawned {
    std::int64_t spawnNs = 0;
    StartupProbe::Result result;
};

// This program again with --probe: the game runs in the child and reports one line.
Spawned spawnProbe(bool sheetsAtLaunch) {
    Spawned out;
    const TemporaryFolder temporary("plovantis-startup");  // the probe's data folder
    if (temporary.path().empty()) {
        return out;
    }
    std::string folder = temporary.str();
    int fds[2];
    if (pipe(fds) != 0) {
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string resources = PLOVANTIS_BENCH_RESOURCES;
    std::string atLaunch = sheetsAtLaunch ? "1" : "0";
    std::vector<char*> argv{self.data(),      const_cast<char*>(kProbeFlag),
                            resources.data(), folder.data(),
                            atLaunch.data(),  nullptr};
    pid_t pid = 0;
    out.spawnNs = StartupProbe::monotonicNs();
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string line;
    char buffer[256];
    ssize_t n = 0;
    while (spawned == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0) {
        line.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    if (spawned == 0) {
        waitpid(pid, &status, 0);
    }
    if (spawned == 0 && WIFEXITED(status)) {
        out.result = StartupProbe::parse(line);
    }
    return out;
}

double ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

double mib(std::int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_ProcessStartToTitleFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Spawned s = spawnProbe(state.range(0) != 0);
        if (!s.result.ok) {
            state.SkipWithError("the game did not reach its title");
            return;
        }
        state.SetIterationTime(static_cast<double>(s.result.titlePresentedNs - s.spawnNs) / 1e9);
        state.counters["title_load_max_ms"] = ms(s.result.slowestTitleLoadFrameNs);
        state.counters["title_median_ms"] = ms(s.result.medianTitleFrameNs);
        state.counters["title_load_frames"] = s.result.titleLoadFrames;
        state.counters["title_tex_MiB"] = mib(s.result.titleTextureBytes);
    }
}

void BM_StageTapToGameFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Spawned s = spawnProbe(state.range(0) != 0);
        if (!s.result.ok) {
            state.SkipWithError("the game did not reach the game screen");
            return;
        }
        const StartupProbe::Result& r = s.result;
        state.SetIterationTime(static_cast<double>(r.stageTapNs + r.firstGameFrameNs) / 1e9);
        state.counters["tap_ms"] = ms(r.stageTapNs);
        state.counters["first_frame_ms"] = ms(r.firstGameFrameNs);
        state.counters["fade_max_ms"] = ms(r.slowestFadeFrameNs);
        state.counters["play_tex_MiB"] = mib(r.playTextureBytes);
    }
}

double minOf(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double maxOf(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_ProcessStartToTitleFrame)
    ->ArgName("sheetsAtLaunch")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageTapToGameFrame)
    ->ArgName("sheetsAtLaunch")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], kProbeFlag) == 0) {
        const StartupProbe::Result r =
            StartupProbe::run(argv[2], argv[3], std::strcmp(argv[4], "1") == 0);
        std::printf("%s\n", StartupProbe::format(r).c_str());
        return r.ok ? 0 : 1;
    }
    // Fifteen fresh processes per figure unless told otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
        })) {
        args.push_back(repetitions.data());
    }
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
