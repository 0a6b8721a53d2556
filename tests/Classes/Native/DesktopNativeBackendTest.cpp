/*
 * Checks what the desktop backend does with calls made through NativeInterface: sharing and
 * reviewing start a browser command, the other calls in the table write one log line. The fixture
 * puts its own backend into the facade and swaps the command runner for one that stores the
 * argument list, so no browser is started. Each test then calls the facade and compares the stored
 * commands or the captured log. The facade is shared by all tests, so the earlier backend is put
 * back after each one.
 */
#include "Classes/Native/DesktopNativeBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Native/NativeInterface.h"
#include "Classes/Native/PlatformAddresses.h"
#include "tests/support/LogCapture.h"

namespace {

using NativeExt::DesktopNativeBackend;
using NativeExt::NativeInterface;

// A desktop backend whose browser command is recorded instead of run, installed into the
// facade for the test.
class DesktopNativeBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Returning true tells the backend that the command was started.
        backend_.setCommandRunner([this](const ProcessLauncher::Arguments& argv) {
            commands_.push_back(argv);
            return true;
        });
        // setBackend hands back the backend it replaces, which TearDown needs.
        previous_ = NativeInterface::setBackend(&backend_);
    }
    // Without this the facade would go on pointing at backend_, which is destroyed together with
    // the fixture.
    void TearDown() override { NativeInterface::setBackend(previous_); }

    DesktopNativeBackend backend_;
    std::vector<ProcessLauncher::Arguments> commands_;
    NativeExt::NativeBackend* previous_ = nullptr;
    LogCapture log_;
};

// The text holds characters that would break an address if left as they are: # starts a fragment,
// & separates parameters, % starts an escape and a space is not allowed. Each Japanese character
// is three bytes in UTF-8 and so becomes three escapes.
constexpr const char* kShareText = "プロヴァンティス #PLOVANTIS & 100% done";
// The UTF-8 bytes of the text above, percent-encoded byte by byte.
constexpr const char* kEncodedShareText =
    "%E3%83%97%E3%83%AD%E3%83%B4%E3%82%A1%E3%83%B3%E3%83%86%E3%82%A3%E3%82%B9"
    "%20%23PLOVANTIS%20%26%20100%25%20done";

TEST_F(DesktopNativeBackendTest, ShareOpensTheEncodedSharePageAsAnArgumentList) {
    NativeInterface::launchTwitter(kShareText);
    ASSERT_EQ(commands_.size(), 1u);
    const std::string address =
        std::string(PlatformAddresses::kShareWebPageUrl) + kEncodedShareText;
    // The address is one element of the list, with no shell quoting around it.
    EXPECT_EQ(commands_[0], (ProcessLauncher::Arguments{"xdg-open", address}));
    EXPECT_EQ(DesktopNativeBackend::shareAddress(kShareText), address);
}

TEST_F(DesktopNativeBackendTest, ShareWithPictureOpensTheSharePageAndLogsThePicture) {
    // The path has a space and a semicolon in it. It is expected in the log, while the address
    // opened is the same as for a share without a picture.
    const std::string path = "/tmp/plovantis shots/result;1.jpg";
    NativeInterface::launchTwitterWithImage(kShareText, path);
    ASSERT_EQ(commands_.size(), 1u);
    EXPECT_EQ(commands_[0].back(),
              std::string(PlatformAddresses::kShareWebPageUrl) + kEncodedShareText);
    EXPECT_TRUE(log_.contains(path));
}

TEST_F(DesktopNativeBackendTest, ReviewOpensTheStorePage) {
    NativeInterface::launchReview();
    ASSERT_EQ(commands_.size(), 1u);
    EXPECT_EQ(commands_[0],
              (ProcessLauncher::Arguments{"xdg-open", PlatformAddresses::kStorePageUrl}));
}

TEST_F(DesktopNativeBackendTest, BrowserCommandIsReplaceable) {
    // The replacement may bring arguments of its own; the address is added after them as the last
    // element.
    backend_.setBrowserCommand({"my-browser", "--new-tab"});
    NativeInterface::launchReview();
    ASSERT_EQ(commands_.size(), 1u);
    EXPECT_EQ(commands_[0], (ProcessLauncher::Arguments{"my-browser", "--new-tab",
                                                        PlatformAddresses::kStorePageUrl}));
}

// A format directive in the text is printed as text, not interpreted.
TEST_F(DesktopNativeBackendTest, ShareTextIsNeverAFormat) {
    // As a printf format this text would read arguments that were not passed, and %n would even
    // write through one. In the address each % becomes %25.
    NativeInterface::launchTwitter("%s%n%d");
    EXPECT_TRUE(log_.contains("launchTwitter(%s%n%d)"));
    ASSERT_EQ(commands_.size(), 1u);
    EXPECT_EQ(commands_[0].back(),
              std::string(PlatformAddresses::kShareWebPageUrl) + "%25s%25n%25d");
}

// The call is kept as a function so that it runs inside the test body, when the recording backend
// is already installed, and not when the table is built.
struct LoggedCall {
    const char* name;
    std::function<void()> call;
    const char* line;
};

void PrintTo(const LoggedCall& c, std::ostream* os) {
    *os << c.name;
}

class DesktopLoggedCallTest : public DesktopNativeBackendTest,
                              public ::testing::WithParamInterface<LoggedCall> {};

TEST_P(DesktopLoggedCallTest, OneLineNamingTheCallAndItsArguments) {
    GetParam().call();
    // Comparing the whole list also fails on an extra line, not just on a missing or different
    // one.
    EXPECT_EQ(log_.texts(), std::vector<std::string>{GetParam().line});
    EXPECT_TRUE(commands_.empty());
}

// Calls with arguments use values that show up in the expected line. The last entry returns a
// value, so its function checks the answer itself and the line ends with that answer.
INSTANTIATE_TEST_SUITE_P(
    Calls, DesktopLoggedCallTest,
    ::testing::Values(
        LoggedCall{"vibrate", [] { NativeInterface::vibrate(); }, "NativeInterface::vibrate()"},
        LoggedCall{"launchReviewPopup", [] { NativeInterface::launchReviewPopup(); },
                   "NativeInterface::launchReviewPopup()"},
        LoggedCall{"showIconAd", [] { NativeInterface::showIconAd(4); },
                   "NativeInterface::showIconAd(4)"},
        LoggedCall{"shiftSplashRectAd", [] { NativeInterface::shiftSplashRectAd(45); },
                   "NativeInterface::shiftSplashRectAd(45)"},
        LoggedCall{"showAdSplash", [] { NativeInterface::showAdSplash(1); },
                   "NativeInterface::showAdSplash(1)"},
        LoggedCall{"leaderBoard", [] { NativeInterface::leaderBoard(); },
                   "NativeInterface::leaderBoard()"},
        LoggedCall{"leaderBoardAndroid", [] { NativeInterface::leaderBoardAndroid(8); },
                   "NativeInterface::leaderBoardAndroid(8)"},
        LoggedCall{"reportScoreAndroid", [] { NativeInterface::reportScoreAndroid(300, 2); },
                   "NativeInterface::reportScoreAndroid(300, 2)"},
        LoggedCall{"reportAchievementAndroid", [] { NativeInterface::reportAchievementAndroid(3); },
                   "NativeInterface::reportAchievementAndroid(3)"},
        LoggedCall{"sendStartTracking", [] { NativeInterface::sendStartTracking(5); },
                   "NativeInterface::sendStartTracking(5)"},
        LoggedCall{"sendClearTracking", [] { NativeInterface::sendClearTracking(6); },
                   "NativeInterface::sendClearTracking(6)"},
        LoggedCall{"getCanAdRectSplashShow",
                   [] { EXPECT_FALSE(NativeInterface::getCanAdRectSplashShow()); },
                   "NativeInterface::getCanAdRectSplashShow() -> false"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Runs without the fixture, so the facade answers from its default backend.
TEST(NativeInterfaceTest, NativeAnswersAndDefaultBackend) {
    EXPECT_TRUE(NativeInterface::getNeedToDisplayAd());
    EXPECT_TRUE(NativeInterface::getNeedSplashLayer());
    // The default backend off Android is the desktop one.
    EXPECT_NE(dynamic_cast<DesktopNativeBackend*>(&NativeInterface::getBackend()), nullptr);
    LogCapture log;
    // Unlike the calls in the table above, launchUrl must leave no line in the log.
    NativeInterface::launchUrl("https://example.org/");
    EXPECT_TRUE(log.texts().empty());
}

}  // namespace
