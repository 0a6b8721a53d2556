#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/NullRenderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SilentAudio.h"
#include "tests/support/LogCapture.h"

namespace game::test {

// An application object for screen tests: nothing to launch, the language chosen by the test.
class TestApplication : public pe::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
};

// A running empty scene on the null renderer with the game's built resources (sheets, fonts,
// sounds) on the search paths, saved progress in a fresh folder, silent audio that records
// requests, a seeded random source, and the virtual clock. The visible height follows the
// frame size (640 × 960 pixels by default: 320 × 480 design units).
class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Call first in SetUp of a subclass (before GameSceneTest::SetUp) to change the defaults.
    void setFrameSize(int width, int height) {
        frameWidth_ = width;
        frameHeight_ = height;
    }
    void setJapanese(bool on);

    // Frames of `frameTime` seconds until `seconds` have passed.
    void run(float seconds, float frameTime = 1.0f / 60.0f);
    void frame(float frameTime = 1.0f / 60.0f) { run(frameTime, frameTime); }

    // Loads a sheet of the built resources ("main_gameimage.plist").
    static void loadSheet(const std::string& plist);

    // Touches in design units (origin bottom-left), through the engine's event dispatcher.
    static void touchDown(const Point2D& at, int id = 0);
    static void touchMove(const Point2D& at, int id = 0);
    static void touchUp(const Point2D& at, int id = 0);
    static void tap(const Point2D& at, int id = 0) {
        touchDown(at, id);
        touchUp(at, id);
    }

    // The recorded audio requests.
    static pe::SilentAudio& audio();
    // How many recorded effects are `name`.
    static int effectCount(const std::string& name);

    pe::Scene* scene() const { return scene_; }
    std::string dataFolder() const { return data_.str(); }

    std::unique_ptr<pe::NullRenderer> renderer_;
    pe::Scene* scene_ = nullptr;
    TestApplication app_;
    TemporaryFolder data_;
    std::mt19937 random_{12345};
    int frameWidth_ = 640;
    int frameHeight_ = 960;
};

}  // namespace game::test
