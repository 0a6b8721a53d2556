/*
 * Splits tasks over forked processes and collects their answers through one pipe per worker. Each
 * child writes lines of task number and answer; the parent reads the pipes one after another, then
 * runs whatever is still not marked done itself. With one worker or at most one task nothing is
 * forked.
 */
#include "tools/stagecheck/ForkPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

std::vector<std::string> ForkPool::run(std::size_t tasks,
                                       const std::function<std::string(std::size_t)>& task,
                                       int workers) {
    std::vector<std::string> answers(tasks);
    std::vector<bool> done(tasks, false);
    if (workers <= 0) {
        // hardware_concurrency() may return 0 when the count is unknown.
        workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    workers = std::min<int>(workers, static_cast<int>(tasks));
    struct Worker {
        pid_t pid;
        std::FILE* from;
    };
    std::vector<Worker> started;
    if (workers > 1) {
        // Text still buffered here would be copied into each child and could be written twice.
        std::fflush(nullptr);
        for (int w = 0; w < workers; ++w) {
            int fds[2];
            if (::pipe(fds) != 0) {
                break;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                std::FILE* out = ::fdopen(fds[1], "w");
                // Tasks are dealt out in strides: of 10 tasks and 4 workers, worker 1 takes 1, 5
                // and 9.
                for (std::size_t i = static_cast<std::size_t>(w); i < tasks;
                     i += static_cast<std::size_t>(workers)) {
                    const std::string answer = task(i);
                    std::fprintf(out, "%zu %s\n", i, answer.c_str());
                    // Flushed per task, so answers already finished survive if a later task kills
                    // the worker.
                    std::fflush(out);
                }
                std::fclose(out);
                ::_exit(0);
            }
            ::close(fds[1]);
            // The parent's write end is closed by now; if it stayed open, the read loop below
            // would never see the end of the pipe.
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            started.push_back(Worker{pid, ::fdopen(fds[0], "r")});
        }
    }
    for (Worker& worker : started) {
        std::string line;
        int c = 0;
        while ((c = std::fgetc(worker.from)) != EOF) {
            if (c != '\n') {
                line.push_back(static_cast<char>(c));
                continue;
            }
            const std::size_t space = line.find(' ');
            const std::size_t index = std::strtoul(line.c_str(), nullptr, 10);
            // An empty answer still has its space and counts as done. A last line cut off before
            // its newline never gets here, so that task is run again below.
            if (space != std::string::npos && index < tasks) {
                answers[index] = line.substr(space + 1);
                done[index] = true;
            }
            line.clear();
        }
        std::fclose(worker.from);
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
    }
    for (std::size_t i = 0; i < tasks; ++i) {
        if (!done[i]) {
            answers[i] = task(i);
        }
    }
    return answers;
}
