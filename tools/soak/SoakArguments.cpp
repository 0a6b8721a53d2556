/*
 * Fills the run settings for both soak mains. Any built-in folders go in first, then one pass over
 * the arguments overwrites them, so a repeated option keeps its last value. Parsing stops at the
 * first bad argument with a message in error, and the mains then exit with status 2 before
 * anything is started.
 */
#include "tools/soak/SoakArguments.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The whole text must be a number from low to one billion: "10k" stops at the k and is refused, as
// is an empty string. errno is cleared first because strtoll sets it on overflow but never resets
// it. The upper bound keeps the later cast to a 32-bit seed lossless.
bool parseCount(const char* text, long low, long& out) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > 1000000000LL) {
        return false;
    }
    out = static_cast<long>(value);
    return true;
}

}  // namespace

bool SoakArguments::parse(int argc, char** argv, std::string& error) {
#ifdef PLOVANTIS_DEFAULT_RESOURCES
    resources = PLOVANTIS_DEFAULT_RESOURCES;
#endif
#ifdef PLOVANTIS_SOURCE_REPLAYS
    options.replayFolder = PLOVANTIS_SOURCE_REPLAYS;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Null for the last argument, so an option that ends the line without its value is
        // refused.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (arg == "--frames" || arg == "--checkpoint-every" || arg == "--seed") {
            if (value == nullptr || !parseCount(value, arg == "--seed" ? 0 : 1, n)) {
                error = arg + " needs a whole number";
                return false;
            }
            if (arg == "--frames") {
                options.frames = n;
            } else if (arg == "--checkpoint-every") {
                options.checkpointEvery = n;
            } else {
                options.seed = static_cast<std::uint32_t>(n);
            }
            ++i;
        } else if (arg == "--replays") {
            if (value == nullptr) {
                error = "--replays needs a folder (an empty one: random presses only)";
                return false;
            }
            options.replayFolder = value;
            ++i;
        } else if (arg == "--resources") {
            if (value == nullptr || *value == '\0') {
                error = "--resources needs a folder";
                return false;
            }
            resources = value;
            ++i;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after --help still fails.
            help = true;
        } else {
            error = "unknown argument " + arg + " (--help lists the options)";
            return false;
        }
    }
    return true;
}

// The defaults in brackets are typed out by hand and have to change together with those in
// SoakOptions.
std::string SoakArguments::usage(const char* program, const char* about) {
    return std::string("usage: ") + program +
           " [--frames N] [--checkpoint-every N] [--seed S] [--resources DIR] [--replays DIR]\n" +
           about +
           "\n"
           "  --frames N            display frames to play (1,000,000)\n"
           "  --checkpoint-every N  print resident memory every N frames (100,000)\n"
           "  --seed S              seed of the random presses (1)\n"
           "  --resources DIR       the built resources folder\n"
           "  --replays DIR         stored replays played once a round; empty: random presses\n"
           "                        only\n"
           "  --help                this text\n"
           "Exit status: 0 when the frames were played, 1 when the game did not start, 2 on a\n"
           "bad argument, 128 + the signal when SIGINT or SIGTERM interrupted the run.\n";
}
