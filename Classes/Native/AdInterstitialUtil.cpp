/*
 * Decides when a full-screen advertisement is requested by comparing one clock reading with the
 * stored launch, last-request and hide times. The show methods combine the checks they need and
 * pass the verdict to request(), which calls the platform and restarts the interval. The caller
 * has to record the launch and hide times itself, since the checks only subtract whatever was
 * stored last.
 */
#include "Classes/Native/AdInterstitialUtil.h"

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Native/NativeInterface.h"
#include "Engine/Scene/Director.h"

#include <cmath>
#include <ctime>
#include <memory>

namespace {
AdInterstitialUtil::Clock& processClock() {
    static AdInterstitialUtil::Clock clock;
    return clock;
}
std::unique_ptr<AdInterstitialUtil>& sharedInstance() {
    static std::unique_ptr<AdInterstitialUtil> instance;
    return instance;
}
}  // namespace

AdInterstitialUtil* AdInterstitialUtil::getInstance() {
    auto& instance = sharedInstance();
    if (!instance) {
        instance = std::make_unique<AdInterstitialUtil>(PrivateUserDefault::getLaunchCount(),
                                                        processClock());
    }
    return instance.get();
}

void AdInterstitialUtil::setClock(Clock clock) {
    // The process clock gets a copy first, because the argument is moved into the existing
    // instance afterwards.
    processClock() = clock;
    if (auto& instance = sharedInstance()) {
        instance->clock_ = std::move(clock);
    }
}

AdInterstitialUtil::Seconds AdInterstitialUtil::wallClockSeconds() {
    return static_cast<Seconds>(std::time(nullptr));
}

AdInterstitialUtil::Seconds AdInterstitialUtil::engineClockSeconds() {
    return static_cast<Seconds>(
        std::floor(pe::Director::getInstance().getScheduler().getElapsedTime()));
}

AdInterstitialUtil::AdInterstitialUtil(int launchCount, Clock clock) : clock_(std::move(clock)) {
    // A launch count of 4 keeps the 30 s delay and 60 s interval; 5 gives no delay and 30 s.
    if (launchCount >= kFrequentLaunchCount) {
        launchDelay_ = 0;
        interval_ = kInterval / 2;
    }
}

AdInterstitialUtil::Seconds AdInterstitialUtil::now() const {
    return clock_ ? clock_() : wallClockSeconds();
}

void AdInterstitialUtil::recordLaunchTime() {
    launchTime_ = now();
    // Counting the launch as a hide keeps showAdSplashBack() quiet for the first 180 s, even if
    // nothing was hidden yet.
    hideTime_ = launchTime_;
}

void AdInterstitialUtil::recordLastTime() {
    lastTime_ = now();
    hasLastTime_ = true;
    skipCount_ = 0;
}

void AdInterstitialUtil::recordHideTime() {
    hideTime_ = now();
}

bool AdInterstitialUtil::checkLaunchTime(Seconds t) {
    return t - launchTime_ >= launchDelay_;
}
// Before the first interstitial there is no interval to keep, whatever the clock's origin.
bool AdInterstitialUtil::checkLastTime(Seconds t) {
    return !hasLastTime_ || t - lastTime_ >= interval_;
}
bool AdInterstitialUtil::checkHideTime(Seconds t) {
    return t - hideTime_ >= kBackgroundAway;
}

bool AdInterstitialUtil::request(bool show) {
    if (show) {
        NativeExt::NativeInterface::showAdSplash(1);
        recordLastTime();
    }
    return show;
}

bool AdInterstitialUtil::showAdSplash() {
    const Seconds t = now();
    bool show = checkLaunchTime(t);
    if (show && !checkLastTime(t)) {
        // Only requests refused by the interval count, not those inside the launch delay. With a
        // 60 s interval, requests 10, 20 and 30 s after an advertisement raise the count to 1, 2
        // and 3; the third is granted and recordLastTime() sets it back to 0.
        ++skipCount_;
        show = skipCount_ > 2;
    }
    return request(show);
}

bool AdInterstitialUtil::showAdSplashEnding() {
    const Seconds t = now();
    return request(checkLaunchTime(t) && checkLastTime(t));
}

bool AdInterstitialUtil::showAdSplashTitle() {
    const Seconds t = now();
    return request(checkLaunchTime(t) && checkLastTime(t));
}

bool AdInterstitialUtil::showAdSplashBack() {
    const Seconds t = now();
    // Launch delay and interval are not consulted here, yet a granted request still restarts the
    // interval for the other screens.
    return request(checkHideTime(t));
}
