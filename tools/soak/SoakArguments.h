#pragma once

#include <string>

#include "tools/soak/SoakDriver.h"

// The soak tools' command line:
//   [--frames N] [--checkpoint-every N] [--seed S] [--resources DIR] [--replays DIR] [--help]
// Frames default to 1,000,000 with a checkpoint every 100,000; resources to the built folder,
// replays to the sources' (an empty DIR: random presses only).
struct SoakArguments {
    SoakOptions options;
    std::string resources;
    bool help = false;  // --help or -h: print usage() and run nothing

    // False with `error` set on a malformed or unknown argument.
    bool parse(int argc, char** argv, std::string& error);

    // What the tool takes, for --help: `program` and `about` (one line on what it runs) first.
    static std::string usage(const char* program, const char* about);
};
