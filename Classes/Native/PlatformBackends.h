#pragma once

class VideoAdUtil;

namespace NativeExt {

class NativeBackend;

// The one place that picks the platform: the JNI backends on Android, the web page's services
// in WebAssembly, the desktop services elsewhere, and the no-video provider off Android. Both
// objects live for the whole process.
class PlatformBackends {
  public:
    PlatformBackends() = delete;
    static NativeBackend& defaultNativeBackend();
    static VideoAdUtil& defaultVideoAdUtil();
    // Headless (off screen, nobody watching): the desktop services only log what they would
    // open and start no program. No effect on Android.
    static void setHeadless(bool on);
    // The desktop's test advertisements (--test-ads; DesktopNativeBackend). No effect on
    // Android.
    static void setTestAdvertisements(bool on);
};

}  // namespace NativeExt
