/*
 * Turns down each request for a rewarded video at once, without ever touching the delegate.
 */
#include "Classes/VideoAd/VideoAdUtil_Desktop.h"

#include "Engine/Base/Log.h"

bool VideoAdUtil_Desktop::showAdVideo(VideoAdDelegate* /*delegate*/) {
    platformLog("%s", "VideoAdUtil: no rewarded video on this platform");
    return false;
}

bool VideoAdUtil_Desktop::getIsVideoAvailable() {
    return false;
}
