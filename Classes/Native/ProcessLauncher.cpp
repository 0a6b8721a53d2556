/*
 * Turns an argument list into a child process; spawn hands the pid to its caller, while
 * spawnDetached gives it to a waiting thread, so the ended child leaves no zombie.
 */
#include "Classes/Native/ProcessLauncher.h"

#include "Engine/Base/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

pid_t ProcessLauncher::spawn(const Arguments& argv) {
    if (argv.empty() || argv.front().empty()) {
        platformLogError("%s", "ProcessLauncher: empty command");
        return -1;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // The null marks the end of the list for posix_spawnp.
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not read here.
    if (rc != 0) {
        platformLogError("ProcessLauncher: cannot start %s: %s", argv.front().c_str(),
                         std::strerror(rc));
        return -1;
    }
    return pid;
}

bool ProcessLauncher::spawnDetached(const Arguments& argv) {
    const pid_t pid = spawn(argv);
    if (pid < 0) {
        return false;
    }
    // The browser opener may stay until the browser exits; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        // Only a wait interrupted by a signal is repeated; another failure ends the thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
