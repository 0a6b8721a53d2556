// A seed given to the application object seeds every random source of the game from the
// launch on: the same seed draws the same numbers, another seed others; without one the source
// in place is left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/App/AppDelegate.h"
#include "Classes/Common/CommonFunction.h"
#include "Engine/Scene/Director.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

class AppSeedTest : public StartScreensTest {
  protected:
    // What the game's random source draws after a launch with `seed`.
    std::vector<int> drawsAfterLaunch(std::optional<std::uint64_t> seed) {
        pe::Director::getInstance().reset();
        game_ = std::make_unique<AppDelegate>(AppLaunchOptions{}, seed);
        game_->setCurrentLanguage(pe::LanguageType::English);
        EXPECT_TRUE(game_->applicationDidFinishLaunching());
        frame();
        std::vector<int> draws;
        for (int i = 0; i < 16; ++i) {
            draws.push_back(CommonFunction::getRandomInt(0, 1000000));
        }
        return draws;
    }
    void TearDown() override {
        game_.reset();
        StartScreensTest::TearDown();
    }

    std::unique_ptr<AppDelegate> game_;
};

TEST_F(AppSeedTest, TheSameSeedDrawsTheSameNumbers) {
    const std::vector<int> first = drawsAfterLaunch(7);
    CommonFunction::setRandomSource([] { return 0u; });  // whatever came before the launch
    EXPECT_EQ(drawsAfterLaunch(7), first);
    EXPECT_NE(drawsAfterLaunch(8), first);
    EXPECT_NE(drawsAfterLaunch(std::uint64_t{7} << 32), first);  // all 64 bits count
}

TEST_F(AppSeedTest, WithoutASeedTheSourceInPlaceStays) {
    CommonFunction::setRandomSource([] { return 3u; });
    EXPECT_EQ(drawsAfterLaunch(std::nullopt), std::vector<int>(16, 3));
}

}  // namespace
}  // namespace game::test
