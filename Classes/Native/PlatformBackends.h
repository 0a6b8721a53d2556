#pragma once

class VideoAdUtil;

namespace NativeExt {

class NativeBackend;

// The one place that picks the platform: the JNI backends on Android, the desktop services
// and the no-video provider elsewhere. Both objects live for the whole process.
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
