#pragma once

#include <string>

#include "Classes/Native/DesktopNativeBackend.h"

namespace NativeExt {

// The platform calls in a web page (the WebAssembly build): sharing goes through the Web Share
// API where the browser has it (with the picture when it can share files), else opens the
// social network's web share page, encoded as on the desktop; review opens the store page;
// vibration is navigator.vibrate; leaderboards, tracking and advertisements are one log line
// each, as on the desktop (whose behaviour, test advertisements included, this keeps).
class WebNativeBackend : public DesktopNativeBackend {
  public:
    WebNativeBackend();

    void vibrate() override;
    void launchTwitter(const std::string& text) override;
    void launchTwitterWithImage(const std::string& text, const std::string& path) override;
};

}  // namespace NativeExt
