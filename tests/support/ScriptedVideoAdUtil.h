#pragma once

#include "Classes/VideoAd/VideoAdDelegate.h"
#include "Classes/VideoAd/VideoAdUtil.h"

namespace game::test {

// A rewarded-video provider the test drives: availability (none unless the test says) and the
// answer of showAdVideo are chosen, requests are counted, and the reports are sent when the
// test says. Shared for its lifetime; the provider shared before comes back afterwards.
class ScriptedVideoAdUtil : public VideoAdUtil {
  public:
    ScriptedVideoAdUtil() : previous_(peekInstance()) { share(); }
    ~ScriptedVideoAdUtil() override {
        destroyDelegate();
        _sharedVideoAdUtil = previous_;
    }
    ScriptedVideoAdUtil(const ScriptedVideoAdUtil&) = delete;
    ScriptedVideoAdUtil& operator=(const ScriptedVideoAdUtil&) = delete;

    bool showAdVideo(VideoAdDelegate* delegate) override {
        ++requests;
        if (!showResult) {
            return false;
        }
        beginRequest(delegate);
        return true;
    }
    bool getIsVideoAvailable() override { return available; }

    // Puts back whatever was shared before this provider (the test provider, for one).
    static void restoreShared(VideoAdUtil* previous) { _sharedVideoAdUtil = previous; }

    bool available = false;
    bool showResult = true;
    int requests = 0;

  private:
    VideoAdUtil* previous_;
};

}  // namespace game::test
