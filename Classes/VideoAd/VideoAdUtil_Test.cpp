/*
 * Stands in for a video ad by laying a timed overlay over the running scene. overlay_ doubles as
 * the busy flag: showAdVideo sets it, and both callbacks given to the overlay clear it.
 */
#include "Classes/VideoAd/VideoAdUtil_Test.h"

#include "Classes/VideoAd/TestVideoOverlay.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"

bool VideoAdUtil_Test::showAdVideo(VideoAdDelegate* delegate) {
    if (overlay_ != nullptr) {
        platformLog("%s", "VideoAdUtil_Test: a test video is already showing");
        return false;
    }
    pe::Scene* scene = pe::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        platformLog("%s", "VideoAdUtil_Test: no running scene to show a test video on");
        return false;
    }
    beginRequest(delegate);
    auto overlay = TestVideoOverlay::create(
        kDuration, [this](bool watched) { overlayFinished(watched); },
        [this] {
            // The overlay left with its scene, so the pointer is dropped and nothing is reported
            // to the delegate from here.
            overlay_ = nullptr;
            platformLog("%s", "VideoAdUtil_Test: test video left with its scene");
        });
    overlay_ = scene->addChild(std::move(overlay), kOverlayTag, kOverlayTag);
    platformLog("%s", "VideoAdUtil_Test: showing a test video");
    return true;
}

bool VideoAdUtil_Test::getIsVideoAvailable() {
    return overlay_ == nullptr;
}

bool VideoAdUtil_Test::getIsShowing() const {
    return overlay_ != nullptr;
}

void VideoAdUtil_Test::overlayFinished(bool watched) {
    // Cleared before the reports, so code they run already sees a video as available and can start
    // another.
    overlay_ = nullptr;
    platformLog("VideoAdUtil_Test: test video %s", watched ? "watched" : "closed early");
    if (watched) {
        didVideoAdShowFinish(true);
    }
    reportVideoAdClosed();
}
