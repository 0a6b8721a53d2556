#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/NullRenderer.h"
#include "Engine/Scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace pe::test {

// Frame time of the virtual clock in these tests.
constexpr float kFrame = 1.0f / 60.0f;

struct FrameSpec {
    std::string name;
    int x, y, w, h;
    std::uint8_t r, g, b, a;
    bool rotated = false;
};

// A folder of its own for this test process.
std::string scratchFolder();
// Writes <folder>/<name>.png (solid blocks per frame, transparent elsewhere) and
// <folder>/<name>.plist describing the frames. Returns the plist path.
std::string writeAtlas(const std::string& name, int width, int height,
                       const std::vector<FrameSpec>& frames);
void writeText(const std::string& path, const std::string& text);

// The shared log capture of the test support library.
using ::LogCapture;

// A running scene on the null renderer (640 × 960 pixels, 320 design units wide).
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs frames of kFrame for the given time.
    void run(float seconds);
    void frame() { run(kFrame); }

    std::unique_ptr<NullRenderer> renderer_;
    Scene* scene_ = nullptr;
};

}  // namespace pe::test
