// The platform's frame loop stopped by a signal, and its outputs: checked before anything is
// written, and a picture that could not be written is a failure with its reason.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/Base/DataFolderLock.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace pe {
namespace {

namespace fs = std::filesystem;

// Shows an empty scene.
class EmptyApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        Director::getInstance().runWithScene(Scene::create());
        return true;
    }
};

class PlatformRun : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Director::getInstance().reset();
        options_.headless = true;
        options_.virtualClock = true;
        options_.frameTime = 1.0 / 60.0;
        options_.windowWidth = 64;
        options_.windowHeight = 96;
        options_.quitAfter = 10.0;
        options_.dataDir = folder_.str() + "/data";
    }

    TemporaryFolder folder_;
    LaunchOptions options_;
    EmptyApp app_;
};

class StopSignal : public PlatformRun, public ::testing::WithParamInterface<int> {};

// The signal ends the loop at the next frame, and the status says which signal it was.
TEST_P(StopSignal, EndsTheRunWith128PlusTheSignal) {
    const int signal = GetParam();
    SdlPlatform platform(options_);
    ASSERT_TRUE(platform.start());
    bool raised = false;
    platform.setBeforeFrame([&](double clock) {
        if (clock >= 0.25 && !raised) {
            raised = true;
            ::raise(signal);
        }
    });
    EXPECT_EQ(platform.run(app_), 128 + signal);
    EXPECT_EQ(platform.getInterruptSignal(), signal);
    EXPECT_LT(platform.getClock(), 0.3);  // not on to --quit-after
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& p) {
                             return std::string(SdlPlatform::signalName(p.param));
                         });

TEST_F(PlatformRun, ARunToItsEndIsNotInterrupted) {
    options_.quitAfter = 0.2;
    SdlPlatform platform(options_);
    ASSERT_TRUE(platform.start());
    EXPECT_EQ(platform.run(app_), 0);
    EXPECT_EQ(platform.getInterruptSignal(), 0);
}

// A picture on a full disk: the run's status is 2 and the log says why.
TEST_F(PlatformRun, AScreenshotOnAFullDiskFails) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    options_.quitAfter = 0.2;
    options_.screenshots = {{0.1, "/dev/full"}};
    LogCapture log;
    SdlPlatform platform(options_);
    ASSERT_TRUE(platform.start());
    EXPECT_EQ(platform.run(app_), 2);
    EXPECT_TRUE(log.contains("cannot save /dev/full: No space left on device"));
    EXPECT_FALSE(log.contains("saved /dev/full"));
}

// An output in the data folder is refused before the folder is made or taken, and before SDL
// starts: nothing is written anywhere.
TEST_F(PlatformRun, AnOutputInTheDataFolderIsRefusedFirst) {
    options_.screenshots = {{0.1, options_.dataDir + "/settings.json.png"}};
    SdlPlatform platform(options_);
    EXPECT_FALSE(platform.start());
    EXPECT_NE(platform.getStartError().find("is inside the data folder"), std::string::npos)
        << platform.getStartError();
    EXPECT_FALSE(fs::exists(options_.dataDir));
    EXPECT_EQ(platform.getRenderer(), nullptr);
}

// A copy refused because another holds the data folder has started nothing and opened no
// output: the other copy's recording is as it was, and SDL (its audio, its window) never ran.
TEST_F(PlatformRun, ACopyRefusedByTheLockOpensNoOutput) {
    fs::create_directories(options_.dataDir);
    DataFolderLock other;
    std::string error;
    ASSERT_EQ(other.acquire(options_.dataDir, error), DataFolderLock::Result::Locked) << error;
    const fs::path recording = folder_.path() / "mix.raw";
    std::ofstream(recording, std::ios::binary) << "the other copy's recording";
    options_.audioOut = recording.string();
    LogCapture log;
    SdlPlatform platform(options_);
    EXPECT_FALSE(platform.start());
    EXPECT_TRUE(platform.isDataFolderInUse());
    EXPECT_EQ(log.count("already in use"), 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    std::ifstream in(recording, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the other copy's recording");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace pe