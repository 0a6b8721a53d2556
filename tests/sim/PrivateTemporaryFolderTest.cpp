// Every test process works in a temporary folder of its own (tests/support): TMPDIR names it
// while the tests run, so whatever a test or a program it starts leaves in the temporary
// directory goes away with the process's folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(PrivateTemporaryFolder, IsTheTemporaryDirectoryWhileTestsRun) {
    const char* tmpdir = std::getenv("TMPDIR");
    ASSERT_NE(tmpdir, nullptr);
    const std::filesystem::path folder(tmpdir);
    EXPECT_EQ(folder.filename().string().rfind("plovantis-tests-", 0), 0u) << folder;
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_EQ(std::filesystem::temp_directory_path(), folder);
}

}  // namespace
