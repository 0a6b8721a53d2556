#pragma once

#include <string>

// An advisory lock on a data folder: an exclusive flock on a lock file inside it, held from
// acquire() until release(), destruction or the end of the process (the kernel drops it when the
// process dies, even by SIGKILL). A second holder, in this process or another, is refused. The
// lock file itself is empty and is left in place.
class DataFolderLock {
  public:
    enum class Result {
        Locked,       // the folder is ours until release()
        InUse,        // another holder has it
        Unavailable,  // the lock file cannot be created or opened (folder missing or read-only)
    };

    static constexpr const char* kFileName = "settings.lock";

    DataFolderLock() = default;
    ~DataFolderLock() { release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Releases any lock held, then tries the folder without waiting. error says why when the
    // result is not Locked, naming the folder.
    Result acquire(const std::string& folder, std::string& error);
    void release();
    bool isHeld() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};
