#include "Engine/Base/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// A lock file replaced between our open and our flock is opened again; a path that changes
// this often is being fought over, and is refused.
constexpr int kAttempts = 8;

// flock without waiting; errno is kept for the caller.
int lockNow(int fd) {
    int status = 0;
    do {
        status = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    return status;
}

// True when path names the object open as fd (same device and inode).
bool isAtPath(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string inUse(const std::string& folder) {
    return "data folder " + folder + " is already in use by another process";
}

std::string cannotLock(const std::string& folder, int errorNumber) {
    return "cannot lock data folder " + folder + ": " + std::strerror(errorNumber);
}

}  // namespace

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& error) {
    release();
    folder_ = folder;
    const std::string folderPath = folder.empty() ? "." : folder;
    // The folder itself first. Where it cannot be opened or flocked (a file system without
    // flock on folders), the lock file alone guards it; a missing folder is reported below.
    for (int attempt = 0; attempt < kAttempts && folderFd_ < 0; ++attempt) {
        const int fd = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            break;
        }
        if (lockNow(fd) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            if (busy) {
                error = inUse(folder);
                return Result::InUse;
            }
            break;
        }
        if (isAtPath(fd, folderPath)) {
            folderFd_ = fd;
        } else {
            ::close(fd);  // the folder was replaced while we locked it: lock the new one
        }
    }
    const Result result = lockFile((std::filesystem::path(folderPath) / kFileName).string(), error);
    if (result != Result::Locked) {
        release();
    }
    return result;
}

DataFolderLock::Result DataFolderLock::lockFile(const std::string& path, std::string& error) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        int openErrno = errno;
        if (fd < 0 && openErrno != ENOENT && openErrno != ENOTDIR) {
            // A folder we may read but not write: an existing lock file still takes the lock.
            // When there is none, the reason is the first one (a permission, say), not that
            // the file is missing.
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 && errno != ENOENT) {
                openErrno = errno;
            }
        }
        if (fd < 0) {
            error = cannotLock(folder_, openErrno);
            return Result::Unavailable;
        }
        // flock, not fcntl: its lock belongs to this open file, so a second open in the same
        // process is refused too, and closing some other descriptor of the file does not drop
        // it.
        if (lockNow(fd) != 0) {
            const int lockErrno = errno;
            ::close(fd);
            if (lockErrno == EWOULDBLOCK) {
                error = inUse(folder_);
                return Result::InUse;
            }
            error = cannotLock(folder_, lockErrno);
            return Result::Unavailable;
        }
        if (isAtPath(fd, path)) {
            fd_ = fd;
            error.clear();
            return Result::Locked;
        }
        ::close(fd);  // removed or replaced after our open: the lock would guard nothing
    }
    error = "cannot lock data folder " + folder_ + ": its lock file " + path +
            " keeps being removed or replaced";
    return Result::Unavailable;
}

void DataFolderLock::release() {
    // Closing the only descriptor of an open file drops its flock.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (folderFd_ >= 0) {
        ::close(folderFd_);
        folderFd_ = -1;
    }
}

bool DataFolderLock::isStillHeld(std::string& error) const {
    if (fd_ < 0) {
        error = "data folder " + folder_ + " is not locked";
        return false;
    }
    const std::string folderPath = folder_.empty() ? "." : folder_;
    if (folderFd_ >= 0) {
        // While the folder's own lock is ours nobody else can lock it, even with its lock file
        // gone; a folder moved or removed and made again is another folder.
        if (isAtPath(folderFd_, folderPath)) {
            return true;
        }
        error = "data folder " + folder_ +
                " was moved or removed while in use; another copy may be using the folder "
                "there now";
        return false;
    }
    const std::string path = (std::filesystem::path(folderPath) / kFileName).string();
    if (isAtPath(fd_, path)) {
        return true;
    }
    error = "the lock file " + path +
            " was removed or replaced while in use; another copy may be using the folder now";
    return false;
}
