// plovantis-sim: runs one stage headless with a touch script and prints a JSON summary.
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "Classes/Game/Data/StageValidation.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/TextNumber.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/TemporaryDataFolder.h"

namespace {

const char* kUsage =
    "usage: plovantis-sim (--stage N | --file PATH) [--mode 0|1] [--area K]\n"
    "                     [--dt SECONDS | --display-hz H [--jitter J] [--seed S]]\n"
    "                     [--touches FILE] [--max-seconds S] [--data-dir DIR] [--trace FILE]\n"
    "                     [--verbose]\n";

// Errors go to stderr, which leaves stdout to the JSON summary. The result is the exit status for
// a run that never started.
int fail(const std::string& message) {
    std::fprintf(stderr, "plovantis-sim: %s\n", message.c_str());
    return 2;
}

// Whole option values; the callers check their own ranges.
bool parseInt(const char* text, int& out) {
    return TextNumber::parseWholeInt(text, -1000000, 1000000, out);
}

bool parseDouble(const char* text, double& out) {  // any finite number
    return TextNumber::parseWholeDouble(text, std::numeric_limits<double>::lowest(),
                                        std::numeric_limits<double>::max(), out);
}

void setUpResources() {
    FileUtils& files = FileUtils::getInstance();
    const char* resources = std::getenv("PLOVANTIS_RESOURCES");
    // A variable that is set but empty counts as unset, and the path built into the program is
    // used.
    files.setResourceRoot(resources && *resources ? resources : PLOVANTIS_DEFAULT_RESOURCES);
    files.setSearchPaths({"data", PLOVANTIS_SOURCE_STAGES});
}

}  // namespace

int main(int argc, char** argv) {
    // The loop below checks each value by itself. Rules between options wait until it has ended,
    // so their order on the command line doesn't matter.
    SimOptions options;
    bool haveStage = false;
    bool haveFile = false;
    bool verbose = false;
    bool haveDt = false;
    bool haveJitter = false;  // --jitter or --seed
    std::string touchesPath;
    std::string tracePath;
    std::string dataDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i onto the value, so the loop's own ++i goes on to the next option. Whatever
        // follows is taken, even text that starts with "--". At the end of the line it returns
        // false and leaves out unset.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        // Acts as soon as it is reached, so a mistake in an earlier option is reported instead.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--stage") {
            // The order of the tests matters, here and in the options below: v is null until
            // value() succeeds, and the number is only valid once it has been parsed.
            if (!value(v) || !parseInt(v, options.stage) || options.stage < 1) {
                return fail("--stage needs a stage number of 1 or more");
            }
            haveStage = true;
        } else if (arg == "--file") {
            // An empty path is refused because an empty stageFile means the stage is found by its
            // number.
            if (!value(v) || !*v) {
                return fail("--file needs a path");
            }
            options.stageFile = v;
            haveFile = true;
        } else if (arg == "--mode") {
            if (!value(v) || !parseInt(v, options.mode) ||
                (options.mode != 0 && options.mode != 1)) {
                return fail("--mode must be 0 (normal) or 1 (Extreme)");
            }
        } else if (arg == "--area") {
            if (!value(v) || !parseInt(v, options.area) || options.area < 0) {
                return fail("--area needs an area number of 0 or more");
            }
        } else if (arg == "--dt") {
            if (!value(v) || !parseDouble(v, options.dt) || options.dt <= 0.0 || options.dt > 1.0) {
                return fail("--dt needs a frame time in seconds, above 0 and at most 1");
            }
            haveDt = true;
        } else if (arg == "--display-hz") {
            // The lower bound of 1 also keeps out 0, which stands for no display rate in the
            // checks after the loop.
            if (!value(v) || !parseDouble(v, options.displayHz) || options.displayHz < 1.0 ||
                options.displayHz > 1000.0) {
                return fail("--display-hz needs a display rate in Hz, from 1 to 1000");
            }
        } else if (arg == "--jitter") {
            if (!value(v) || !parseDouble(v, options.jitter) || options.jitter < 0.0 ||
                options.jitter > 0.5) {
                return fail("--jitter needs a fraction of the frame time from 0 to 0.5");
            }
            haveJitter = true;
        } else if (arg == "--seed") {
            char* end = nullptr;
            // strtoull reports overflow through errno but does not clear it on success, so an old
            // error would otherwise refuse a good seed.
            errno = 0;
            // strtoull itself accepts leading spaces and a sign, and would turn "-1" into the
            // largest 64-bit value. Asking for a digit first rules both out.
            if (!value(v) || *v < '0' || *v > '9') {
                return fail("--seed needs a whole number of 0 or more");
            }
            options.seed = std::strtoull(v, &end, 10);
            // errno catches a number too large for 64 bits, and the end pointer catches trailing
            // text, as in "12x".
            if (errno != 0 || *end != '\0') {
                return fail("--seed needs a whole number of 0 or more");
            }
            haveJitter = true;
        } else if (arg == "--max-seconds") {
            if (!value(v) || !parseDouble(v, options.maxSeconds) || options.maxSeconds <= 0.0 ||
                options.maxSeconds > 86400.0) {
                return fail("--max-seconds needs a positive number of seconds (at most 86400)");
            }
        } else if (arg == "--touches") {
            if (!value(v)) {
                return fail("--touches needs a file");
            }
            touchesPath = v;
        } else if (arg == "--trace") {
            if (!value(v)) {
                return fail("--trace needs a file");
            }
            tracePath = v;
        } else if (arg == "--data-dir") {
            // An empty dataDir later means a temporary folder, so an empty value is not let
            // through as if a folder had been named.
            if (!value(v) || !*v) {
                return fail("--data-dir needs a folder");
            }
            dataDir = v;
        } else {
            std::fputs(kUsage, stderr);
            return fail("unknown option " + arg);
        }
    }
    // The flag is needed because dt has a default of 1/60, so its value can't tell whether the
    // option was given. For displayHz a value above 0 tells it.
    if (haveDt && options.displayHz > 0.0) {
        return fail("give at most one of --dt and --display-hz");
    }
    // The fixed-step frames take neither value, so the options are refused rather than silently
    // ignored.
    if (haveJitter && options.displayHz <= 0.0) {
        return fail("--jitter and --seed need --display-hz");
    }
    // Equal flags mean that both options were given or neither was.
    if (haveStage == haveFile) {
        std::fputs(kUsage, stderr);
        return fail("give exactly one of --stage N and --file PATH");
    }
    // With --dt the run counts its frames in an int: the frame count must fit.
    constexpr int kMostFrames = std::numeric_limits<int>::max();
    // The defaults make 600 x 60 = 36000 frames, while 86400 s at 0.00001 s would make 8.64e9,
    // above the int limit of 2147483647. A display rate needs no such test: 1000 Hz for 86400 s is
    // about 86 million frames.
    if (options.displayHz <= 0.0 && options.maxSeconds / options.dt > kMostFrames) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "--max-seconds %g with --dt %g makes %.3g frames; at most %d",
                      options.maxSeconds, options.dt, options.maxSeconds / options.dt, kMostFrames);
        return fail(message);
    }
    setLogQuiet(!verbose);
    // Has to come before the stage is checked and loaded, since a stage given by number is looked
    // up in the resources.
    setUpResources();

    if (!touchesPath.empty()) {
        std::string error;
        std::optional<TouchScript> script = TouchScript::load(touchesPath, error);
        if (!script) {
            return fail(touchesPath + ": " + error);
        }
        if (script->hasPositions()) {
            return fail(touchesPath +
                        ": touches at a position need the game's screen; the simulation only "
                        "presses the controller (give lines without x y)");
        }
        options.touches = std::move(*script);
    }
    std::string error;
    // Checked before the trace is opened, because opening with "w" empties the file: a bad stage
    // leaves an earlier trace as it was.
    if (!StageValidation::check(options.stage, options.stageFile, options.area, error)) {
        return fail(error);
    }

    std::FILE* trace = nullptr;
    if (!tracePath.empty()) {
        trace = std::fopen(tracePath.c_str(), "w");
        if (!trace) {
            return fail(tracePath + ": cannot be written (" + std::strerror(errno) + ")");
        }
        options.trace = trace;
    }

    // Without --data-dir the run starts from fresh progress in a folder removed afterwards (also
    // when the run is stopped by SIGINT or SIGTERM), so that two runs of the same script agree.
    std::optional<TemporaryDataFolder> temporary;
    if (dataDir.empty()) {
        // Created only when needed, as the constructor makes the folder and takes over the stop
        // signals. The optional belongs to main's own scope, so the folder lasts through the run
        // and the saving and goes when main returns.
        temporary.emplace();
        if (temporary->path().empty()) {
            return fail("cannot create a temporary data folder: " + temporary->error());
        }
        dataDir = temporary->path();
    }
    SettingsStore& store = SettingsStore::getInstance();
    // The run reads and writes its best distance through this store, so it must be open before the
    // run starts.
    if (!store.open(dataDir)) {
        // Another process has the folder: the store has said so ("already in use"), once.
        return 2;
    }

    // Exit status 3: the run went through, but something it had to write was not written.
    RunSummary summary = SimRunner::run(options);
    int status = 0;
    // Tested before the summary is printed, so that the JSON already carries the corrected
    // newBest. The summary is still printed when saving failed.
    if (store.hasUnsavedChanges()) {
        summary.newBest = false;  // a best distance that is not on disk is no new best
        std::fprintf(stderr, "plovantis-sim: progress not saved: %s\n",
                     store.getLastError().c_str());
        status = 3;
    }
    std::printf("%s\n", summary.toJson(options.stage, options.mode).c_str());
    // fclose comes first in the test so that the file is closed even if an earlier write failed.
    // It also writes out what is still buffered, so a full disk may show only here.
    if (trace && (std::fclose(trace) != 0 || !summary.traceWritten)) {
        std::fprintf(stderr, "plovantis-sim: %s: the trace could not be written\n",
                     tracePath.c_str());
        status = 3;
    }
    // printf may only have filled a buffer. Flushing brings out a late write error, and ferror one
    // that happened earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "plovantis-sim: the summary could not be written\n");
        status = 3;
    }
    return status;
}
