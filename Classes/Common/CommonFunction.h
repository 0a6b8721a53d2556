#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Scene/Animation.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TweenAction.h"

// Static helpers every screen uses: sound requests that respect the saved sound switch, frame
// animations from numbered sprite-sheet frames, bounded random integers and the language of
// the pictures. Main thread only.
class CommonFunction {
  public:
    CommonFunction() = delete;

    // Plays an effect once (pitch 1, pan 0, gain 1); 0 and nothing when sound is off.
    static unsigned myEffectPlayWithFile(const std::string& name);
    static void myBackgroundMusicPlayWithFile(const std::string& name, bool loop);
    // Stops the music whatever the switch (its data stays loaded).
    static void stopBackPlayMusic();
    // Pause and resume only while sound is on.
    static void pauseBackPlayMusic();
    static void resumeBackPlayMusic();

    // Frames `from`..`to` of a printf-style template with one %d ("main_char_walk_%d.png"),
    // counting down when to < from, each shown `delay` seconds, played once. Frames missing
    // from the loaded sheets are left out (the cache logs each).
    static std::shared_ptr<const pe::Animation> createAnimation(const std::string& nameTemplate,
                                                                int from, int to, float delay);
    // An action playing that animation once; the sprite stays on the last frame.
    static std::unique_ptr<pe::TweenAction> createAnimate(const std::string& nameTemplate, int from,
                                                          int to, float delay);
    // The name of frame n of a template with one %d.
    static std::string frameName(const std::string& nameTemplate, int n);

    // A whole number in [low, high); low itself when low >= high.
    static int getRandomInt(int low, int high);
    // Replaces the 32-bit random source (tests seed it); an empty function restores the
    // platform's generator.
    static void setRandomSource(std::function<std::uint32_t()> source);

    // A scene holding a screen's one object under its SceneTags tag (z-order = tag); nullptr
    // when there is no screen (its initialisation failed).
    static std::unique_ptr<pe::Scene> createSceneWith(std::unique_ptr<pe::Node> screen, int tag);

    // True when the device language is Japanese (false without an application object).
    static bool isJapanese();
    // The language part of picture names: "jp" for Japanese, else "en".
    static const char* getLanguageSuffix() { return languageSuffix(isJapanese()); }
    static const char* languageSuffix(bool japanese) { return japanese ? "jp" : "en"; }
};
