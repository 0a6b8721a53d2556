#pragma once
// A program run to its end by a test (the game, a decoder), its output kept in files, and a
// file read back whole. For tests that look at what a real program did.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

// Runs `args` (the program first, found by its path) and waits for it. Standard output and
// standard error go to the files given, created or emptied first; an empty path keeps the
// test's own. Returns the program's exit status, or -1 when it did not start or did not exit
// by itself (a signal); then `whyNot`, if given, says which.
inline int runToEnd(std::vector<std::string> args, const std::string& outPath,
                    const std::string& errPath, std::string* whyNot = nullptr) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!outPath.empty()) {
        posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    if (!errPath.empty()) {
        posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        if (whyNot != nullptr) {
            *whyNot = args[0] + " did not start: " + std::strerror(spawned);
        }
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        if (whyNot != nullptr) {
            *whyNot = args[0] + ": waitpid failed: " + std::strerror(errno);
        }
        return -1;
    }
    if (!WIFEXITED(status)) {
        if (whyNot != nullptr) {
            *whyNot = args[0] + " was ended by signal " +
                      std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
        return -1;
    }
    return WEXITSTATUS(status);
}

// The whole file as bytes; empty when it cannot be read.
inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace test_support
