#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Base/TemporaryFolder.h"

namespace {

struct Outcome {
    int status = -1;         // exit status, or -1 when the process did not exit by itself
    int killedBy = 0;        // the signal that ended it, if one did
    std::string output;      // stdout and stderr together
    bool sawFrames = false;  // a checkpoint line came before the signal was sent
};

// Runs `program args` with TMPDIR set to `tmp`; once a checkpoint line ("frames ...") has been
// printed, sends `signal` (0: none) and reads on to the end. Stops waiting after `limit`.
Outcome run(const std::string& program, const std::vector<std::string>& args,
            const std::string& tmp, int signal,
            std::chrono::seconds limit = std::chrono::seconds(120)) {
    Outcome out;
    int fds[2];
    if (::pipe(fds) != 0) {
        return out;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool sent = false;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) {
            continue;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        out.output.append(buffer, static_cast<std::size_t>(n));
        if (signal != 0 && !sent && out.output.find("frames ") != std::string::npos) {
            out.sawFrames = true;
            ::kill(child, signal);
            sent = true;
        }
    }
    ::close(fds[0]);
    // The output may end before the process does (the leak check runs after main).
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return out;
        }
        ::usleep(20000);
    }
    if (WIFEXITED(status)) {
        out.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        out.killedBy = WTERMSIG(status);
    }
    return out;
}

// The names in a folder, one a line.
std::string listing(const std::filesystem::path& folder) {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names += entry.path().filename().string() + "\n";
    }
    return names;
}

struct StopCase {
    const char* name;
    const char* program;
    int signal;
    const char* signalName;
};

std::ostream& operator<<(std::ostream& os, const StopCase& c) {
    return os << c.name;
}

const StopCase kStopCases[] = {
    {"NullRendererTerm", PLOVANTIS_SOAK, SIGTERM, "SIGTERM"},
    {"NullRendererInt", PLOVANTIS_SOAK, SIGINT, "SIGINT"},
    {"GlTerm", PLOVANTIS_SOAK_GL, SIGTERM, "SIGTERM"},
};

class SoakStop : public ::testing::TestWithParam<StopCase> {};

// The run ends between two frames: 128 + signal, the report says it was interrupted and how
// far it got, and the temporary settings folder is gone.
TEST_P(SoakStop, InterruptedRunSaysSoExitsWithTheSignalAndLeavesNoFolder) {
    const StopCase& c = GetParam();
    const TemporaryFolder tmp("soak-tmp");
    ASSERT_FALSE(tmp.path().empty()) << tmp.error();
    const Outcome o =
        run(c.program, {"--checkpoint-every", "30", "--frames", "100000000"}, tmp.str(), c.signal);
    ASSERT_TRUE(o.sawFrames) << o.output;
    EXPECT_EQ(o.killedBy, 0) << o.output;
    EXPECT_EQ(o.status, 128 + c.signal) << o.output;
    EXPECT_NE(o.output.find(std::string("interrupted by ") + c.signalName + " after "),
              std::string::npos)
        << o.output;
    EXPECT_NE(o.output.find(" of 100000000 frames"), std::string::npos) << o.output;
    EXPECT_EQ(listing(tmp.path()), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SoakStop, ::testing::ValuesIn(kStopCases),
                         [](const auto& p) { return std::string(p.param.name); });

class SoakHelp : public ::testing::TestWithParam<const char*> {};

TEST_P(SoakHelp, HelpPrintsTheUsageAndAnUnknownArgumentIsRefused) {
    const TemporaryFolder tmp("soak-tmp");
    const Outcome help = run(GetParam(), {"--help"}, tmp.str(), 0);
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_EQ(help.output.rfind("usage: ", 0), 0u) << help.output;
    EXPECT_NE(help.output.find("--frames N"), std::string::npos) << help.output;
    EXPECT_EQ(help.output.find("unknown argument"), std::string::npos) << help.output;

    const Outcome bad = run(GetParam(), {"--frame", "10"}, tmp.str(), 0);
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("unknown argument --frame"), std::string::npos) << bad.output;
    EXPECT_EQ(listing(tmp.path()), "");
}

INSTANTIATE_TEST_SUITE_P(Tools, SoakHelp, ::testing::Values(PLOVANTIS_SOAK, PLOVANTIS_SOAK_GL),
                         [](const auto& p) {
                             return std::string(p.index == 0 ? "NullRenderer" : "Gl");
                         });

}  // namespace
