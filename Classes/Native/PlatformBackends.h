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
};

}  // namespace NativeExt
