#pragma once

#include <string>

#include "Engine/Scene/Application.h"

// The demo's application object: paints its art, loads it and runs the first scene.
class DemoApp : public pe::Application {
  public:
    explicit DemoApp(std::string assetFolder) : assetFolder_(std::move(assetFolder)) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static constexpr const char* kLatinFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kJapaneseFont =
        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

  private:
    std::string assetFolder_;
};
