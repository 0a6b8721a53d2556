/*
 * Gives the game static entry points for platform calls and forwards them to whichever backend is
 * current. getBackend() chooses the installed backend, or the platform default when none is set,
 * and the forwarding methods ask it anew on each call. A few answers are fixed here and do not
 * reach a backend.
 */
#include "Classes/Native/NativeInterface.h"

#include "Classes/Native/NativeBackend.h"
#include "Classes/Native/PlatformBackends.h"

namespace NativeExt {

namespace {
// A plain pointer that is never deleted here: whoever installs a backend must keep it alive until
// it is replaced.
NativeBackend* installedBackend = nullptr;
}

NativeBackend* NativeInterface::setBackend(NativeBackend* backend) {
    // The previous backend is returned so that a caller can put it back later; null means the
    // default was in use.
    NativeBackend* previous = installedBackend;
    installedBackend = backend;
    return previous;
}

NativeBackend& NativeInterface::getBackend() {
    // Chosen per call, so a swap takes effect with the next platform call; do not hold the
    // reference across setBackend().
    return installedBackend != nullptr ? *installedBackend
                                       : PlatformBackends::defaultNativeBackend();
}

void NativeInterface::vibrate() {
    getBackend().vibrate();
}
void NativeInterface::launchTwitter(const std::string& text) {
    getBackend().launchTwitter(text);
}
void NativeInterface::launchTwitterWithImage(const std::string& text, const std::string& path) {
    getBackend().launchTwitterWithImage(text, path);
}
void NativeInterface::launchReview() {
    getBackend().launchReview();
}
void NativeInterface::launchReviewPopup() {
    getBackend().launchReviewPopup();
}
bool NativeInterface::getCanAdRectSplashShow() {
    return getBackend().getCanAdRectSplashShow();
}
void NativeInterface::showIconAd(int mode) {
    getBackend().showIconAd(mode);
}
void NativeInterface::shiftSplashRectAd(int y) {
    getBackend().shiftSplashRectAd(y);
}
void NativeInterface::showAdSplash(int kind) {
    getBackend().showAdSplash(kind);
}
void NativeInterface::leaderBoard() {
    getBackend().leaderBoard();
}
void NativeInterface::leaderBoardAndroid(int stage) {
    getBackend().leaderBoardAndroid(stage);
}
void NativeInterface::reportScoreAndroid(int score, int stage) {
    getBackend().reportScoreAndroid(score, stage);
}
void NativeInterface::reportAchievementAndroid(int stage) {
    getBackend().reportAchievementAndroid(stage);
}
void NativeInterface::sendStartTracking(int stage) {
    getBackend().sendStartTracking(stage);
}
void NativeInterface::sendClearTracking(int stage) {
    getBackend().sendClearTracking(stage);
}
// A constant answer, independent of the backend and of getCanAdRectSplashShow().
bool NativeInterface::getNeedToDisplayAd() {
    return true;
}
bool NativeInterface::getNeedSplashLayer() {
    return true;
}
void NativeInterface::launchUrl(const std::string& /*url*/) {}

}  // namespace NativeExt
