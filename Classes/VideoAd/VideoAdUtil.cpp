/*
 * Keeps the shared provider and relays its reports to the current delegate. A request sets the
 * delegate and rearms the closed report, which then goes out at most once; without a delegate,
 * reports are dropped. The base class itself has no videos and answers false.
 */
#include "Classes/VideoAd/VideoAdUtil.h"

#include "Classes/Native/PlatformBackends.h"
#include "Classes/VideoAd/VideoAdDelegate.h"

VideoAdUtil* VideoAdUtil::_sharedVideoAdUtil = nullptr;

VideoAdUtil::~VideoAdUtil() {
    // Another provider may have been shared since; its pointer must stay.
    if (_sharedVideoAdUtil == this) {
        _sharedVideoAdUtil = nullptr;
    }
}

void VideoAdUtil::share() {
    _sharedVideoAdUtil = this;
}

VideoAdUtil* VideoAdUtil::getInstance() {
    if (_sharedVideoAdUtil == nullptr) {
        NativeExt::PlatformBackends::defaultVideoAdUtil().share();
    }
    return _sharedVideoAdUtil;
}

VideoAdUtil* VideoAdUtil::peekInstance() {
    return _sharedVideoAdUtil;
}

void VideoAdUtil::beginRequest(VideoAdDelegate* delegate) {
    delegate_ = delegate;
    closedReported_ = false;
}

bool VideoAdUtil::showAdVideo(VideoAdDelegate* /*delegate*/) {
    return false;
}

void VideoAdUtil::setDelegate(VideoAdDelegate* delegate) {
    beginRequest(delegate);
}

void VideoAdUtil::destroyDelegate() {
    delegate_ = nullptr;
}

bool VideoAdUtil::getIsVideoAvailable() {
    return false;
}

void VideoAdUtil::reportVideoAdAvailable() {
    if (delegate_ != nullptr) {
        delegate_->onReportVideoAdAvailable();
    }
}

void VideoAdUtil::didVideoAdShowFinish(bool succeeded) {
    if (delegate_ == nullptr) {
        return;
    }
    if (succeeded) {
        delegate_->showVideoAdCallbackDidFinishVideoSucceeded();
        // closedReported_ stays false, so the close that follows a success is still delivered.
        return;
    }
    // Set before the callback, which may begin a new request; setting it afterwards would suppress
    // that request's own closed report.
    closedReported_ = true;
    delegate_->onReportVideoAdClosed();
}

void VideoAdUtil::reportVideoAdClosed() {
    if (delegate_ == nullptr || closedReported_) {
        return;
    }
    closedReported_ = true;
    delegate_->onReportVideoAdClosed();
}

void VideoAdUtil::clearDelegateIf(const VideoAdDelegate* delegate) {
    if (delegate_ == delegate) {
        delegate_ = nullptr;
    }
}
