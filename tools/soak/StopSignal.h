#pragma once

// SIGINT and SIGTERM stop a soak run between two display frames instead of killing it: the
// handler only records the signal (and puts the default action back, so that a second one ends
// the process at once). The frame loop sees it and ends; the tool then reports the run as
// interrupted, lets its temporary folder go and exits with 128 + the signal's number, as a
// process killed by it would.
class StopSignal {
  public:
    StopSignal() = delete;

    // Takes both signals (again, if a library has taken them since).
    static void install();
    // The signal received (SIGINT or SIGTERM), 0 until one arrives.
    static int caught();
    // "SIGINT" or "SIGTERM".
    static const char* name(int signal);
    // 128 + signal: the status of the interrupted run.
    static int exitStatus(int signal) { return 128 + signal; }
};
