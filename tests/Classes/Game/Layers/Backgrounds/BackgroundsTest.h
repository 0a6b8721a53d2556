#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "Classes/Common/CommonFunction.h"
#include "tests/support/GameSceneTest.h"

namespace game::test {

// The game screen's sheet loaded in a running scene; the fixture's seeded random source
// unless a test scripts the draws.
class BackgroundsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
    }

    // From now on CommonFunction::getRandomInt(low, high) returns the scripted values in
    // order (each must lie in its call's range), then `low` once the script runs out.
    void scriptRandom() {
        CommonFunction::setRandomSource([this]() -> std::uint32_t {
            if (draws_.empty()) {
                return 0;
            }
            const std::uint32_t r = draws_.front();
            draws_.pop_front();
            return r;
        });
    }
    // The next draw of getRandomInt(low, ...) gives `value`.
    void draw(int value, int low) { draws_.push_back(static_cast<std::uint32_t>(value - low)); }
    // A raw 32-bit draw (to see how it maps into a range).
    void drawRaw(std::uint32_t r) { draws_.push_back(r); }

  private:
    std::deque<std::uint32_t> draws_;
};

}  // namespace game::test
