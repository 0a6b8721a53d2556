#pragma once

#include <cstdint>
#include <functional>

// When an interstitial advertisement may be requested. All times are whole seconds on the
// installed clock (wall time in play, the virtual clock in headless runs). Each decision
// returns whether an interstitial was requested (NativeInterface::showAdSplash(1)).
// Rules: none within launchDelay of the launch; at most one per interval on the title and
// ending screens; the game screen's third turned-down request in a row is granted anyway;
// back from the background only after 180 s away. Not thread-safe: main thread only.
class AdInterstitialUtil {
  public:
    using Seconds = std::int64_t;
    using Clock = std::function<Seconds()>;

    static constexpr Seconds kLaunchDelay = 30;
    static constexpr Seconds kInterval = 60;
    static constexpr Seconds kBackgroundAway = 180;
    // From this launch count on (saved "LaunchCount" > 4): no launch delay, half the interval.
    static constexpr int kFrequentLaunchCount = 5;

    // The process-wide instance, created on first use from the saved "LaunchCount" and the
    // installed clock. Create it after the launch count of this launch has been stored.
    static AdInterstitialUtil* getInstance();

    // Installs the process clock (also into the instance, if it exists). An empty clock
    // restores wall time. Install it before the launch time is recorded.
    static void setClock(Clock clock);
    // Wall time: whole seconds since the epoch.
    static Seconds wallClockSeconds();
    // The engine's virtual clock: whole seconds of frame time the scheduler has run (it stands
    // still while the director is paused or stopped). For headless runs.
    static Seconds engineClockSeconds();

    // A separate instance (tests): launchCount as saved, clock as above.
    AdInterstitialUtil(int launchCount, Clock clock);

    void recordLaunchTime();
    void recordLastTime();
    void recordHideTime();

    bool showAdSplash();        // game screen
    bool showAdSplashEnding();  // ending screen
    bool showAdSplashTitle();   // title screen
    bool showAdSplashBack();    // back from the background

    bool checkLaunchTime(Seconds now);
    bool checkLastTime(Seconds now);
    bool checkHideTime(Seconds now);

    Seconds getLaunchTime() const { return launchTime_; }
    Seconds getLastTime() const { return lastTime_; }
    Seconds getHideTime() const { return hideTime_; }
    int getSkipCount() const { return skipCount_; }
    Seconds getLaunchDelay() const { return launchDelay_; }
    Seconds getInterval() const { return interval_; }

  private:
    Seconds now() const;
    bool request(bool show);

    Clock clock_;
    Seconds launchTime_ = 0;
    Seconds lastTime_ = 0;  // 0 until the first interstitial
    bool hasLastTime_ = false;
    Seconds hideTime_ = 0;
    int skipCount_ = 0;
    Seconds launchDelay_ = kLaunchDelay;
    Seconds interval_ = kInterval;
};
