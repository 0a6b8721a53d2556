#pragma once

#include <string>

// An advisory lock on a data folder, held from acquire() until release(), destruction or the
// end of the process (the kernel drops it when the process dies, even by SIGKILL). A second
// holder, in this process or another, is refused.
//
// Two exclusive flocks are taken: one on the folder itself, which no program can delete from
// under us while the folder is there, and one on the lock file inside it ("settings.lock",
// empty, left in place), which other tools may take too (flock -o DIR/settings.lock). Each is
// checked after locking to be the object at its path (a lock file removed or replaced between
// the open and the flock is opened again), and isStillHeld() checks it again before a write:
// when the folder has been moved or removed and another put in its place, or when the lock
// file was removed or replaced and the folder's own lock could not be taken, another copy may
// be using the folder, and the holder must not write there.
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
    // result is not Locked, naming the folder and the system's reason.
    Result acquire(const std::string& folder, std::string& error);
    void release();
    bool isHeld() const { return fd_ >= 0; }

    // True while the lock taken is still the lock of the folder at its path (see above); false
    // when nothing is held, with error naming the folder and what changed.
    bool isStillHeld(std::string& error) const;

  private:
    Result lockFile(const std::string& path, std::string& error);

    std::string folder_;
    int fd_ = -1;        // the lock file
    int folderFd_ = -1;  // the folder itself; -1 where folders cannot be flocked
};
