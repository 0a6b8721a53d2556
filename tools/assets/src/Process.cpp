/*
 * Starts the program directly, without a shell, so an argument with spaces or quotes arrives as it
 * is. The call blocks until the child ends, and a failed start, a failed wait or an unsuccessful
 * end becomes an exception.
 */
#include "Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace plovantis::assets {
namespace {

// For messages only: nothing is quoted, so {"lame", "a b.wav"} reads lame a b.wav.
std::string commandLine(const std::vector<std::string>& argv) {
    std::string out;
    for (const auto& a : argv) {
        out += (out.empty() ? "" : " ") + a;
    }
    return out;
}

}  // namespace

void Process::run(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        throw std::runtime_error("no program to run");
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) {
        // These pointers lead into argv's own strings, which must outlive the spawn call.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns its error number instead of setting errno.
    if (rc != 0) {
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("lost " + commandLine(argv) + ": " + std::strerror(errno));
        }
    }
    // The message shows the raw wait status: on Linux, exit code 1 reads 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("failed (status " + std::to_string(status) +
                                 "): " + commandLine(argv));
    }
}

}  // namespace plovantis::assets
