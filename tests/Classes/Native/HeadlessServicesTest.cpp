// Headless the desktop services start no program: a share or a review is only logged. The
// platform's own backend, chosen in PlatformBackends, with the argv recorder as its browser.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "Classes/Native/DesktopNativeBackend.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Native/PlatformAddresses.h"
#include "Classes/Native/PlatformBackends.h"
#include "Engine/Base/TemporaryFolder.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using NativeExt::DesktopNativeBackend;
using NativeExt::NativeInterface;
using NativeExt::PlatformBackends;

// The detached browser writes its file soon after it starts.
bool appears(const fs::path& file) {
    // Waits up to 100 times 50 ms, about 5 seconds, but returns as soon as the file is there, so
    // only a failure takes the full time.
    for (int i = 0; i < 100 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return fs::exists(file);
}

// press is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ServiceCase {
    const char* name;
    void (*press)();
    const char* logged;  // part of the headless log line
};

// The backend and the headless switch outlive a single test, so whatever SetUp or a test changes
// in them is put back in TearDown.
class HeadlessServices : public ::testing::TestWithParam<ServiceCase> {
  protected:
    void SetUp() override {
        NativeInterface::setBackend(nullptr);  // the platform's own
        // The cast gives null if the platform's backend is of another type, and the assertion then
        // ends the test before its body runs.
        backend_ = dynamic_cast<DesktopNativeBackend*>(&NativeInterface::getBackend());
        ASSERT_NE(backend_, nullptr);
        saved_ = backend_->getBrowserCommand();
        // The recorder stands in for the browser and is told to write to record_, so that file's
        // existence shows that a program was started.
        backend_->setBrowserCommand({PLOVANTIS_ARGV_RECORDER, record_.string()});
    }
    void TearDown() override {
        // gtest calls TearDown even after a fatal failure in SetUp, when backend_ may still be
        // null.
        if (backend_ != nullptr) {
            backend_->setBrowserCommand(saved_);
        }
        PlatformBackends::setHeadless(false);
    }

    // Must stay declared before record_, whose initializer uses it: members are initialized in
    // order of declaration.
    TemporaryFolder folder_;
    fs::path record_ = folder_.path() / "opened";
    DesktopNativeBackend* backend_ = nullptr;
    ProcessLauncher::Arguments saved_;
};

TEST_P(HeadlessServices, OnlyLogWhatTheyWouldOpen) {
    PlatformBackends::setHeadless(true);
    // Set up before the press, so that the line logged during it is caught.
    LogCapture log;
    GetParam().press();
    EXPECT_TRUE(log.contains(std::string("not opening ") + GetParam().logged)) << GetParam().name;
    // A program started by mistake would write its file a little later, so checking at once could
    // pass wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(record_)) << "a program was started headless";
}

// The same press in a window opens the browser.
TEST_P(HeadlessServices, InAWindowOpenTheBrowser) {
    PlatformBackends::setHeadless(false);
    LogCapture log;
    GetParam().press();
    EXPECT_TRUE(appears(record_));
    // The log must lack the headless line too, so the two modes exclude each other.
    EXPECT_FALSE(log.contains("not opening"));
}

// Sharing with a picture is expected to log the same web page address as sharing without one.
INSTANTIATE_TEST_SUITE_P(
    Presses, HeadlessServices,
    ::testing::Values(ServiceCase{"Share", [] { NativeInterface::launchTwitter("PLOVANTIS 42%"); },
                                  PlatformAddresses::kShareWebPageUrl},
                      ServiceCase{"ShareWithPicture",
                                  [] {
                                      NativeInterface::launchTwitterWithImage("PLOVANTIS",
                                                                              "/tmp/b.jpg");
                                  },
                                  PlatformAddresses::kShareWebPageUrl},
                      ServiceCase{"Review", [] { NativeInterface::launchReview(); },
                                  PlatformAddresses::kStorePageUrl}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
