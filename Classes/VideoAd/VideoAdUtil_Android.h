#pragma once

#include "Classes/Native/JniMethod.h"
#include "Classes/VideoAd/VideoAdUtil.h"

class JniStaticClass;

// The rewarded video of the app's Java side: two static boolean methods of the video class,
// called through the class bound when the library was loaded (JniBridgeClasses), and three
// reports back through the exported native functions of VideoAdJni.h (queued for the game
// thread). A missing class or method is logged and answers false.
class VideoAdUtil_Android : public VideoAdUtil {
  public:
    // javaClass: the bound Java class of the static methods (another one only in tests); it
    // must outlive the provider.
    explicit VideoAdUtil_Android(const JniStaticClass& javaClass);
    VideoAdUtil_Android();

    // The delegate becomes current, then the Java side is asked; its answer is returned.
    bool showAdVideo(VideoAdDelegate* delegate) override;
    bool getIsVideoAvailable() override;

  private:
    // Calls the static "()Z" method; `line` tags the failure log as the bridge always has.
    bool callBoolean(const JniMethod& method, int line) const;

    const JniStaticClass& javaClass_;
};
