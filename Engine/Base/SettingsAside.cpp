#include "Engine/Base/SettingsAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Engine/Base/SettingsFile.h"

namespace {

std::string asideName(const std::string& path, unsigned long n) {
    return path + ".unreadable-" + std::to_string(n);
}

// rename that fails with EEXIST instead of replacing a file at to. A file system without the
// no-replace rename gets a check first: only the holder of the folder's lock sets files aside,
// so nothing else creates names there in between.
int renameWithoutReplacing(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE)  // Linux; the browser's file system has no such rename
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string SettingsAside::move(const std::string& path, std::string& error) {
    // Each name tried is either taken (the next one is tried) or the answer: the loop ends
    // within the number of entries in the folder.
    for (unsigned long n = 1;; ++n) {
        const std::string aside = asideName(path, n);
        const int failure = renameWithoutReplacing(path, aside);
        if (failure == 0) {
            return aside;
        }
        if (failure != EEXIST) {
            error = "cannot move it to " + aside + ": " + std::strerror(failure);
            return std::string();
        }
    }
}

std::string SettingsAside::copy(const std::string& path, const std::string& text,
                                std::string& error) {
    for (unsigned long n = 1;; ++n) {
        const std::string aside = asideName(path, n);
        const int failure = SettingsFile::createNewFile(aside, text);
        if (failure == 0) {
            return aside;
        }
        if (failure != EEXIST) {
            error = "cannot copy it to " + aside + ": " + std::strerror(failure);
            return std::string();
        }
    }
}
