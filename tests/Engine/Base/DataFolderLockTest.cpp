/*
 * Checks that one holder at a time can own a folder, and that the hold ends on release or
 * destruction. Each test works in its own temporary folder and reads back a result, the held state
 * and an error text. A refused attempt leaves its object usable, so the same one can acquire the
 * folder later.
 */
#include "Engine/Base/DataFolderLock.h"

#include <gtest/gtest.h>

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

}  // namespace
