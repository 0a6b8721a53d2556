#pragma once

#include <string>

#include "Classes/VideoAd/VideoAdUtil.h"

// The rewarded video of the app's Java side: two static boolean methods of the video class,
// and three reports back through the exported native functions of VideoAdJni.h. A missing
// class or method is logged and answers false.
class VideoAdUtil_Android : public VideoAdUtil {
  public:
    static constexpr const char* kClassPath = "jp/quenlor/Plovantis/VideoAdActivity";

    // classPath: the Java class of the static methods (another one only in tests).
    explicit VideoAdUtil_Android(std::string classPath = kClassPath);

    // The delegate becomes current, then the Java side is asked; its answer is returned.
    bool showAdVideo(VideoAdDelegate* delegate) override;
    bool getIsVideoAvailable() override;

  private:
    // Calls the static "()Z" method; `line` tags the failure log as the bridge always has.
    bool callBoolean(const char* method, int line) const;

    std::string classPath_;
};
