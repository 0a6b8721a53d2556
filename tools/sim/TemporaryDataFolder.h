#pragma once

#include <string>

// A fresh data folder under the system's temporary directory for one run of plovantis-sim,
// removed with everything in it when the object goes away, and also when the process is stopped
// by SIGINT or SIGTERM: those signals are taken by a thread of their own, which removes the
// folder and then ends the process by the same signal. One per process.
class TemporaryDataFolder {
  public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    // Empty when the folder could not be created (error() says why).
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    std::string path_;
    std::string error_;
};
