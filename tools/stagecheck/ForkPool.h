#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Runs independent tasks in worker processes (the simulation keeps process-wide state, such as
// the saved best distance, so runs are not shared between threads). Each task answers one line
// of text without a newline; answers come back in the order of the tasks. A task that a
// worker could not deliver (it could not start, or died) runs in this process.
class ForkPool {
  public:
    ForkPool() = delete;
    // workers 0: one per processor.
    static std::vector<std::string> run(std::size_t tasks,
                                        const std::function<std::string(std::size_t)>& task,
                                        int workers);
};
