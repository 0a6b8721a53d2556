/*
 * Compiles one of two sets of definitions: on Android the headless and test switches do nothing,
 * elsewhere they set flags on the default backend. Each backend or provider is a function-local
 * static, built on first use and returned by every later call.
 */
#include "Classes/Native/PlatformBackends.h"

#if defined(__ANDROID__)
#include "Classes/Native/JniNativeBackend.h"
#include "Classes/VideoAd/VideoAdUtil_Android.h"
#elif defined(__EMSCRIPTEN__)
#include "Classes/Native/WebNativeBackend.h"
#include "Classes/VideoAd/VideoAdUtil_Desktop.h"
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
#if defined(__EMSCRIPTEN__)
    static WebNativeBackend backend;  // a web page: Web Share, navigator.vibrate
#else
    static DesktopNativeBackend backend;
#endif
    return backend;
}

VideoAdUtil& PlatformBackends::defaultVideoAdUtil() {
    static VideoAdUtil_Desktop provider;
    return provider;
}

void PlatformBackends::setHeadless(bool on) {
    // The downcast holds for both builds of this branch, because WebNativeBackend derives from
    // DesktopNativeBackend. A default backend outside that family would make it undefined
    // behaviour.
    static_cast<DesktopNativeBackend&>(defaultNativeBackend()).setOpensPrograms(!on);
}

void PlatformBackends::setTestAdvertisements(bool on) {
    static_cast<DesktopNativeBackend&>(defaultNativeBackend()).setTestAdvertisements(on);
}
#endif

}  // namespace NativeExt
