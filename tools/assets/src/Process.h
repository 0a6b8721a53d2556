// Runs an external program (rsvg-convert, lame) and waits for it.
#pragma once

#include <string>
#include <vector>

namespace plovantis::assets {

class Process {
  public:
    // Runs argv[0] (looked up in PATH when it has no slash) with the arguments. Throws
    // std::runtime_error with the command line when it cannot start, fails or is killed.
    static void run(const std::vector<std::string>& argv);
};

}  // namespace plovantis::assets
