#include "Classes/Native/ProcessLauncher.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/Native/DesktopNativeBackend.h"
#include "Engine/Base/TemporaryFolder.h"
#include "tests/support/LogCapture.h"

namespace {

// The arguments the recorder program received, in order.
std::vector<std::string> readRecorded(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::string current;
    for (char c : all) {
        if (c == '\0') {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    return args;
}

int waitFor(pid_t pid) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Shell syntax in an argument stays one argument, byte for byte: nothing is interpreted.
TEST(ProcessLauncherTest, ArgumentsReachTheProgramUnparsed) {
    TemporaryFolder folder;
    const auto record = folder.path() / "argv";
    const auto marker = folder.path() / "marker";
    const std::vector<std::string> hostile = {"a b; touch " + marker.string(),
                                              "$(touch " + marker.string() + ")", "`id`|&>x",
                                              "'\"*?", "日本語 #&%"};
    ProcessLauncher::Arguments argv = {PLOVANTIS_ARGV_RECORDER, record.string()};
    argv.insert(argv.end(), hostile.begin(), hostile.end());

    const pid_t pid = ProcessLauncher::spawn(argv);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 0);
    EXPECT_EQ(readRecorded(record), hostile);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// The desktop share, run for real through the recorder as its browser.
TEST(ProcessLauncherTest, DesktopShareRunsTheBrowserWithTheAddressAsOneArgument) {
    TemporaryFolder folder;
    const auto record = folder.path() / "argv";
    NativeExt::DesktopNativeBackend backend;
    backend.setBrowserCommand({PLOVANTIS_ARGV_RECORDER, record.string()});
    pid_t started = -1;
    backend.setCommandRunner([&started](const ProcessLauncher::Arguments& argv) {
        started = ProcessLauncher::spawn(argv);
        return started > 0;
    });
    LogCapture log;
    backend.launchTwitter("a b&c #d 100%");
    ASSERT_GT(started, 0);
    EXPECT_EQ(waitFor(started), 0);
    EXPECT_EQ(
        readRecorded(record),
        std::vector<std::string>{NativeExt::DesktopNativeBackend::shareAddress("a b&c #d 100%")});
    EXPECT_EQ(readRecorded(record).front(),
              "https://twitter.com/intent/tweet?text=a%20b%26c%20%23d%20100%25");
}

TEST(ProcessLauncherTest, MissingProgramIsReportedNotRun) {
    LogCapture log;
    EXPECT_EQ(ProcessLauncher::spawn({"plovantis-no-such-program-here"}), -1);
    EXPECT_FALSE(ProcessLauncher::spawnDetached({"plovantis-no-such-program-here"}));
    EXPECT_EQ(ProcessLauncher::spawn({}), -1);
    EXPECT_EQ(log.count("plovantis-no-such-program-here"), 2);
}

TEST(ProcessLauncherTest, DetachedProgramRuns) {
    TemporaryFolder folder;
    const auto record = folder.path() / "argv";
    ASSERT_TRUE(ProcessLauncher::spawnDetached({PLOVANTIS_ARGV_RECORDER, record.string(), "x"}));
    // The reaper thread collects it; the file appears once it has run. Waiting on the file is a
    // condition, not a timing goal: the loop ends as soon as the program has written it.
    for (int i = 0; i < 10000 && readRecorded(record).empty(); ++i) {
        ::usleep(1000);
    }
    EXPECT_EQ(readRecorded(record), std::vector<std::string>{"x"});
}

}  // namespace
