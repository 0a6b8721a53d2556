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
};

}  // namespace NativeExt
