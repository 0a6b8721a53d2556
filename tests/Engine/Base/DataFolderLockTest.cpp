#include "Engine/Base/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Base/TemporaryFolder.h"

namespace {

using Result = DataFolderLock::Result;

TEST(DataFolderLockTest, OneHolderAtATimeEvenWithinOneProcess) {
    TemporaryFolder folder;
    DataFolderLock first;
    DataFolderLock second;
    std::string error;
    ASSERT_EQ(first.acquire(folder.str(), error), Result::Locked) << error;
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(error.empty());

    // The holder is in this very process, yet the second object is refused with the same text that
    // another process would get.
    EXPECT_EQ(second.acquire(folder.str(), error), Result::InUse);
    EXPECT_FALSE(second.isHeld());
    EXPECT_EQ(error, "data folder " + folder.str() + " is already in use by another process");

    first.release();
    EXPECT_FALSE(first.isHeld());
    EXPECT_EQ(second.acquire(folder.str(), error), Result::Locked) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / DataFolderLock::kFileName));
}

TEST(DataFolderLockTest, GoingAwayReleases) {
    TemporaryFolder folder;
    std::string error;
    {
        // Only the end of this scope gives up the hold, so it must close before the next object
        // tries.
        DataFolderLock scoped;
        ASSERT_EQ(scoped.acquire(folder.str(), error), Result::Locked);
    }
    DataFolderLock next;
    EXPECT_EQ(next.acquire(folder.str(), error), Result::Locked) << error;
}

TEST(DataFolderLockTest, AFolderThatIsNotThereIsUnavailableAndNamed) {
    TemporaryFolder folder;
    const std::string blocker = (folder.path() / "file").string();
    std::ofstream(blocker) << "a file, not a folder";
    // Both an absent path and a regular file must fail as Unavailable, not InUse.
    for (const std::string& missing : {(folder.path() / "absent").string(), blocker}) {
        DataFolderLock lock;
        std::string error;
        EXPECT_EQ(lock.acquire(missing, error), Result::Unavailable) << missing;
        EXPECT_FALSE(lock.isHeld());
        EXPECT_NE(error.find("cannot lock data folder " + missing), std::string::npos) << error;
    }
}

// Deleting the lock file of a held folder (a clean-up script, a person) must not let a second
// holder in: the folder itself is locked too.
TEST(DataFolderLockTest, ARemovedLockFileDoesNotLetASecondHolderIn) {
    TemporaryFolder folder;
    DataFolderLock first;
    std::string error;
    ASSERT_EQ(first.acquire(folder.str(), error), Result::Locked) << error;
    ASSERT_TRUE(std::filesystem::remove(folder.path() / DataFolderLock::kFileName));

    DataFolderLock second;
    EXPECT_EQ(second.acquire(folder.str(), error), Result::InUse);
    EXPECT_EQ(error, "data folder " + folder.str() + " is already in use by another process");
    EXPECT_TRUE(first.isStillHeld(error)) << error;
}

// A held folder moved away and made again at its path is another folder: a second holder may
// lock it, and the first one learns that its lock no longer guards the path.
TEST(DataFolderLockTest, AFolderReplacedWhileHeldIsNoLongerHeld) {
    TemporaryFolder parent;
    const std::filesystem::path path = parent.path() / "data";
    std::filesystem::create_directory(path);
    DataFolderLock first;
    std::string error;
    ASSERT_EQ(first.acquire(path.string(), error), Result::Locked) << error;
    EXPECT_TRUE(first.isStillHeld(error)) << error;

    std::filesystem::rename(path, parent.path() / "data.old");
    std::filesystem::create_directory(path);
    DataFolderLock second;
    EXPECT_EQ(second.acquire(path.string(), error), Result::Locked) << error;
    EXPECT_TRUE(second.isStillHeld(error)) << error;
    EXPECT_FALSE(first.isStillHeld(error));
    EXPECT_EQ(error, "data folder " + path.string() +
                         " was moved or removed while in use; another copy may be using the "
                         "folder there now");

    std::filesystem::remove_all(path);
    EXPECT_FALSE(second.isStillHeld(error));
    second.release();
    EXPECT_FALSE(second.isStillHeld(error));
}

// A folder that may be read but not written, without a lock file: the reason is the permission,
// not the missing lock file the read-only retry then finds.
TEST(DataFolderLockTest, AFolderWithoutWritePermissionSaysSo) {
    TemporaryFolder folder;
    const std::filesystem::path readOnly = folder.path() / "read-only";
    std::filesystem::create_directory(readOnly);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0555), 0);
    // Permissions do not stop root: then the check runs as an unprivileged user, who must be
    // able to pass through the folders above (only this test's own temporary ones are opened
    // up for that).
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        const std::string ours = std::filesystem::temp_directory_path().string();
        for (auto p = readOnly.parent_path(); p != p.root_path(); p = p.parent_path()) {
            struct stat st {};
            ASSERT_EQ(::stat(p.c_str(), &st), 0);
            if ((st.st_mode & S_IXOTH) != 0) {
                continue;
            }
            if (p.string().compare(0, ours.size(), ours) != 0) {
                GTEST_SKIP() << p << " cannot be passed by an unprivileged user";
            }
            ASSERT_EQ(::chmod(p.c_str(), st.st_mode | S_IXOTH), 0);
        }
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (asRoot && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        DataFolderLock lock;
        std::string error;
        const bool unavailable = lock.acquire(readOnly.string(), error) == Result::Unavailable;
        const std::string report = (unavailable ? "" : "not unavailable: ") + error;
        const bool sent =
            ::write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n = 0; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(report, "cannot lock data folder " + readOnly.string() + ": Permission denied");
}

}  // namespace
