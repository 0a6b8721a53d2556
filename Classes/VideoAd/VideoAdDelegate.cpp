#include "Classes/VideoAd/VideoAdDelegate.h"

#include "Classes/VideoAd/VideoAdUtil.h"

VideoAdDelegate::~VideoAdDelegate() {
    // Only an existing provider can hold this delegate; never create one while destroying.
    if (VideoAdUtil* util = VideoAdUtil::peekInstance()) {
        util->clearDelegateIf(this);
    }
}
