/*
 * Answers the game's platform calls on a desktop by logging them; the share and review page calls
 * also open a web address. Those go through openAddress, which appends the address to the browser
 * command and starts it with the installed runner or, without one, as a detached process. With
 * program opening turned off, the address is only logged.
 */
#include "Classes/Native/DesktopNativeBackend.h"

#include "Classes/Native/PlatformAddresses.h"
#include "Classes/Native/UrlEncoding.h"
#include "Engine/Base/Log.h"

#include <string>

namespace NativeExt {

namespace {
// One log line naming a platform call and its arguments, e.g. "NativeInterface::showIconAd(1)".
void logCall(const std::string& call) {
    // The call is passed as an argument, not as the format, so a percent sign in shared text is
    // printed as it stands.
    platformLog("NativeInterface::%s", call.c_str());
}
}  // namespace

DesktopNativeBackend::DesktopNativeBackend() : browserCommand_(defaultBrowserCommand()) {}

std::vector<std::string> DesktopNativeBackend::defaultBrowserCommand() {
#if defined(__APPLE__)
    return {"open"};
#else
    return {"xdg-open"};
#endif
}

void DesktopNativeBackend::setCommandRunner(ProcessLauncher::CommandRunner runner) {
    runner_ = std::move(runner);
}

std::string DesktopNativeBackend::shareAddress(const std::string& text) {
    // Encoding keeps characters such as & and # in the text from being read as part of the
    // address's own syntax.
    return std::string(PlatformAddresses::kShareWebPageUrl) + UrlEncoding::percentEncode(text);
}

void DesktopNativeBackend::openAddress(const std::string& address) {
    // Checked before the runner, so in this case an installed runner is not called either.
    if (!opensPrograms_) {
        platformLog("NativeInterface: not opening %s (headless)", address.c_str());
        return;
    }
    // A copy, so browserCommand_ stays without an address for the next call.
    ProcessLauncher::Arguments argv = browserCommand_;
    argv.push_back(address);
    // An empty runner falls back to spawnDetached. A failed start is only logged, since the
    // callers get no result.
    const bool started = runner_ ? runner_(argv) : ProcessLauncher::spawnDetached(argv);
    if (!started) {
        platformLogError("NativeInterface: could not open %s", address.c_str());
    }
}

void DesktopNativeBackend::vibrate() {
    logCall("vibrate()");
}

void DesktopNativeBackend::launchTwitter(const std::string& text) {
    logCall("launchTwitter(" + text + ")");
    openAddress(shareAddress(text));
}

void DesktopNativeBackend::launchTwitterWithImage(const std::string& text,
                                                  const std::string& path) {
    // The web share page cannot take a picture: say where it is instead.
    logCall("launchTwitterWithImage(" + text + ", " + path + ")");
    openAddress(shareAddress(text));
}

void DesktopNativeBackend::launchReview() {
    logCall("launchReview()");
    openAddress(PlatformAddresses::kStorePageUrl);
}

void DesktopNativeBackend::launchReviewPopup() {
    logCall("launchReviewPopup()");
}

bool DesktopNativeBackend::getCanAdRectSplashShow() {
    // The logged answer and the returned one come from the same flag, so they agree.
    logCall(testAdvertisements_ ? "getCanAdRectSplashShow() -> true (test advertisements)"
                                : "getCanAdRectSplashShow() -> false");
    return testAdvertisements_;
}

void DesktopNativeBackend::showIconAd(int mode) {
    logCall("showIconAd(" + std::to_string(mode) + ")");
}
void DesktopNativeBackend::shiftSplashRectAd(int y) {
    logCall("shiftSplashRectAd(" + std::to_string(y) + ")");
}
void DesktopNativeBackend::showAdSplash(int kind) {
    logCall("showAdSplash(" + std::to_string(kind) + ")");
}
void DesktopNativeBackend::leaderBoard() {
    logCall("leaderBoard()");
}
void DesktopNativeBackend::leaderBoardAndroid(int stage) {
    logCall("leaderBoardAndroid(" + std::to_string(stage) + ")");
}
void DesktopNativeBackend::reportScoreAndroid(int score, int stage) {
    logCall("reportScoreAndroid(" + std::to_string(score) + ", " + std::to_string(stage) + ")");
}
void DesktopNativeBackend::reportAchievementAndroid(int stage) {
    logCall("reportAchievementAndroid(" + std::to_string(stage) + ")");
}
void DesktopNativeBackend::sendStartTracking(int stage) {
    logCall("sendStartTracking(" + std::to_string(stage) + ")");
}
void DesktopNativeBackend::sendClearTracking(int stage) {
    logCall("sendClearTracking(" + std::to_string(stage) + ")");
}

}  // namespace NativeExt
