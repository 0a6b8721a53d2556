#pragma once

#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

// Starts programs from an argument list (argv[0] looked up on PATH), never through a shell:
// no text is ever parsed as a command line.
class ProcessLauncher {
  public:
    using Arguments = std::vector<std::string>;
    // Runs a command given as an argument list; returns whether it could be started.
    using CommandRunner = std::function<bool(const Arguments&)>;

    ProcessLauncher() = delete;

    // Starts the program and returns its pid (the caller waits for it), or -1 if it could
    // not be started (logged).
    static pid_t spawn(const Arguments& argv);
    // Starts the program and reaps it on a background thread when it ends.
    static bool spawnDetached(const Arguments& argv);
};
