#pragma once

#include <optional>
#include <string>

#include "Engine/Base/TemporaryFolder.h"

// A fresh data folder (a TemporaryFolder named "plovantis-sim-XXXXXX") for one run of
// plovantis-sim, removed with everything in it when the object goes away, and also when the
// process is stopped by SIGINT or SIGTERM: those signals are taken by a thread of their own,
// which removes the folder and then ends the process by the same signal. One per process.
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
    std::optional<TemporaryFolder> folder_;
    std::string path_;  // the folder's path while it is there, read by the signal thread
    std::string error_;
};
