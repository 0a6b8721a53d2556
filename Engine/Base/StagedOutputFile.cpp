/*
 * Gives out a stream from open() and ends it in commit() or abandon(). open() takes one of two
 * routes: a new file beside the target, its name kept in temporary_, or an existing device or pipe
 * opened directly with temporary_ left empty. The later steps test that emptiness to decide
 * whether to sync, rename and unlink. The destructor calls abandon(), which finds nothing left to
 * do after a successful commit().
 */
#include "Engine/Base/StagedOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string temporaryNameFor(const std::string& target) {
    // Atomic, so threads opening the same target at once get different names: the first call in
    // process 42 for "a.png" gives "a.png.tmp-42-1".
    static std::atomic<unsigned long> counter{0};
    return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

std::string cannotWrite(const std::string& path, int error) {
    return "cannot write " + path + ": " +
           (error != 0 ? std::strerror(error) : "a write to it failed");
}

}  // namespace

std::unique_ptr<StagedOutputFile> StagedOutputFile::open(const std::string& path,
                                                         std::string& error) {
    if (path.empty()) {
        error = "no output file named";
        return nullptr;
    }
    std::unique_ptr<StagedOutputFile> out(new StagedOutputFile());
    out->path_ = path;
    out->target_ = path;
    struct stat st {};
    int fd = -1;
    // A failed stat is not an error yet: the file may simply not exist, and creating the temporary
    // reports other trouble.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = "cannot write " + path + ": it is a folder";
            return nullptr;
        }
        if (!S_ISREG(st.st_mode)) {
            // A device or a pipe: neither truncated nor replaced, written as it is.
            fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) {
                error = cannotWrite(path, errno);
                return nullptr;
            }
        } else {
            std::error_code ec;
            const fs::path resolved = fs::canonical(path, ec);
            if (!ec) {
                out->target_ = resolved.string();  // through a link: replace what it points to
            }
        }
    }
    if (fd < 0) {
        // Built from target_, not path_, to stay in the folder of a link's target: rename() cannot
        // cross file systems.
        out->temporary_ = temporaryNameFor(out->target_);
        fd = ::open(out->temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = cannotWrite(path, errno);
            // Cleared so the destructor does not unlink a file this object did not create.
            out->temporary_.clear();
            return nullptr;
        }
    }
    out->stream_ = ::fdopen(fd, "wb");
    if (out->stream_ == nullptr) {
        error = cannotWrite(path, errno);
        ::close(fd);
        out->abandon();
        return nullptr;
    }
    return out;
}

StagedOutputFile::~StagedOutputFile() {
    abandon();
}

bool StagedOutputFile::commit(std::string& error) {
    if (stream_ == nullptr) {
        error = "cannot write " + path_ + ": it was already closed";
        return false;
    }
    int failure = 0;
    bool ok = true;
    if (std::fflush(stream_) != 0) {
        ok = false;
        failure = errno;
    } else if (std::ferror(stream_) != 0) {
        ok = false;  // an earlier write failed; its errno is gone
    } else if (!temporary_.empty() && ::fsync(::fileno(stream_)) != 0) {
        ok = false;  // some file systems report a full disk only here
        failure = errno;
    }
    // Closed even after a failure, but then errno is not taken, so the first reason is the one
    // reported.
    if (std::fclose(stream_) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    stream_ = nullptr;
    if (ok && !temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        error = cannotWrite(path_, failure);
        abandon();
        return false;
    }
    // The name is gone after the rename; forgetting it leaves abandon() nothing to unlink.
    temporary_.clear();
    return true;
}

void StagedOutputFile::abandon() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}
