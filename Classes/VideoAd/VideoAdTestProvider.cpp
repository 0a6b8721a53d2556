/*
 * Repeated calls share the same function-local static, built on first use.
 */
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Classes/VideoAd/VideoAdUtil_Test.h"

void VideoAdUtil::installTestProvider() {
    static VideoAdUtil_Test provider;
    provider.share();
}
