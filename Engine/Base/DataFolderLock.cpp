#include "Engine/Base/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& error) {
    release();
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR) {
        // A folder we may read but not write: an existing lock file still takes the lock.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        error = "cannot lock data folder " + folder + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    // flock, not fcntl: its lock belongs to this open file, so a second open in the same process
    // is refused too, and closing some other descriptor of the file does not drop it.
    int status = 0;
    do {
        status = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    if (status != 0) {
        const int lockErrno = errno;
        ::close(fd);
        if (lockErrno == EWOULDBLOCK) {
            error = "data folder " + folder + " is already in use by another process";
            return Result::InUse;
        }
        error = "cannot lock data folder " + folder + ": " + std::strerror(lockErrno);
        return Result::Unavailable;
    }
    fd_ = fd;
    error.clear();
    return Result::Locked;
}

void DataFolderLock::release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the only descriptor of the open file drops its flock
        fd_ = -1;
    }
}
