#include "Classes/Native/PlatformBackends.h"

#if defined(__ANDROID__)
#include "Classes/Native/JniNativeBackend.h"
#include "Classes/VideoAd/VideoAdUtil_Android.h"
#else
#include "Classes/Native/DesktopNativeBackend.h"
#include "Classes/VideoAd/VideoAdUtil_Desktop.h"
#endif

namespace NativeExt {

#if defined(__ANDROID__)
NativeBackend& PlatformBackends::defaultNativeBackend() {
    static JniNativeBackend backend;
    return backend;
}

VideoAdUtil& PlatformBackends::defaultVideoAdUtil() {
    static VideoAdUtil_Android provider;
    return provider;
}

void PlatformBackends::setHeadless(bool) {}
void PlatformBackends::setTestAdvertisements(bool) {}
#else
NativeBackend& PlatformBackends::defaultNativeBackend() {
    static DesktopNativeBackend backend;
    return backend;
}

VideoAdUtil& PlatformBackends::defaultVideoAdUtil() {
    static VideoAdUtil_Desktop provider;
    return provider;
}

void PlatformBackends::setHeadless(bool on) {
    static_cast<DesktopNativeBackend&>(defaultNativeBackend()).setOpensPrograms(!on);
}

void PlatformBackends::setTestAdvertisements(bool on) {
    static_cast<DesktopNativeBackend&>(defaultNativeBackend()).setTestAdvertisements(on);
}
#endif

}  // namespace NativeExt
