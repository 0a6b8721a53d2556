/*
 * Stands in for the platform backend, so a test can see what the game code asks of the platform
 * without anything happening. Each override formats its name and arguments as one text and hands
 * it to add(), which appends it to the calls list in call order. A test acts through
 * NativeInterface while the object lives, then compares that list.
 */
#pragma once

#include <string>
#include <vector>

#include "Classes/Native/NativeBackend.h"
#include "Classes/Native/NativeInterface.h"

// Records every platform call as "name(arguments)" and installs itself into NativeInterface
// for its lifetime, putting the previous backend back afterwards.
class RecordingNativeBackend : public NativeExt::NativeBackend {
  public:
    // setBackend returns the backend it replaces, kept here for the destructor. Overlapping
    // instances must be destroyed in reverse order of creation, or a pointer to a dead one is put
    // back.
    RecordingNativeBackend() : previous_(NativeExt::NativeInterface::setBackend(this)) {}
    ~RecordingNativeBackend() override { NativeExt::NativeInterface::setBackend(previous_); }
    // A copy would carry the same previous_ and would put it back when destroyed, while the
    // original still counts on being installed.
    RecordingNativeBackend(const RecordingNativeBackend&) = delete;
    RecordingNativeBackend& operator=(const RecordingNativeBackend&) = delete;

    std::vector<std::string> calls;
    bool canAdRect = false;

    void vibrate() override { add("vibrate()"); }
    void launchTwitter(const std::string& t) override { add("launchTwitter(" + t + ")"); }
    void launchTwitterWithImage(const std::string& t, const std::string& p) override {
        add("launchTwitterWithImage(" + t + ", " + p + ")");
    }
    void launchReview() override { add("launchReview()"); }
    void launchReviewPopup() override { add("launchReviewPopup()"); }
    // The query is recorded too, so a test that compares the whole list must expect it.
    bool getCanAdRectSplashShow() override {
        add("getCanAdRectSplashShow()");
        return canAdRect;
    }
    void showIconAd(int m) override { add("showIconAd(" + std::to_string(m) + ")"); }
    void shiftSplashRectAd(int y) override { add("shiftSplashRectAd(" + std::to_string(y) + ")"); }
    void showAdSplash(int k) override { add("showAdSplash(" + std::to_string(k) + ")"); }
    void leaderBoard() override { add("leaderBoard()"); }
    void leaderBoardAndroid(int s) override {
        add("leaderBoardAndroid(" + std::to_string(s) + ")");
    }
    // reportScoreAndroid(1200, 3) is stored as "reportScoreAndroid(1200, 3)".
    void reportScoreAndroid(int score, int s) override {
        add("reportScoreAndroid(" + std::to_string(score) + ", " + std::to_string(s) + ")");
    }
    void reportAchievementAndroid(int s) override {
        add("reportAchievementAndroid(" + std::to_string(s) + ")");
    }
    void sendStartTracking(int s) override { add("sendStartTracking(" + std::to_string(s) + ")"); }
    void sendClearTracking(int s) override { add("sendClearTracking(" + std::to_string(s) + ")"); }

  private:
    void add(std::string call) { calls.push_back(std::move(call)); }
    // Not owned: it is only handed back, so it must outlive this object.
    NativeExt::NativeBackend* previous_;
};
