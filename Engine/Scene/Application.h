#pragma once

#include <string>

#include "Engine/Scene/LanguageType.h"

namespace pe {

// The application object: the game derives from it and the platform calls it at start, when
// the app goes to the background (window minimised or focus lost on desktop) and when it comes
// back. One instance at a time; the platform sets the device language before start.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Sets up the display and runs the first scene; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    LanguageType getCurrentLanguage() const { return language_; }
    // Two-letter code, "ja" or "en".
    std::string getCurrentLanguageCode() const {
        return language_ == LanguageType::Japanese ? "ja" : "en";
    }
    void setCurrentLanguage(LanguageType language) { language_ = language; }

  private:
    LanguageType language_ = LanguageType::English;
};

}  // namespace pe
