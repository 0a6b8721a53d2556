// Going to the background draws one last frame: the window keeps showing it while the game is
// away (no frame is drawn then), so the pause window that focus loss opens is on it at once.
#include <algorithm>
#include <memory>

#include "Classes/App/AppDelegate.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/NullRenderer.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

class BackgroundFrame : public StartScreensTest {
  protected:
    void TearDown() override {
        game_.reset();
        StartScreensTest::TearDown();
    }
    AppDelegate& launchOnStage1() {
        pe::Director::getInstance().reset();
        game_ = std::make_unique<AppDelegate>(AppLaunchOptions{1, 0});
        game_->setCurrentLanguage(pe::LanguageType::English);
        EXPECT_TRUE(game_->applicationDidFinishLaunching());
        frame();
        return *game_;
    }
    // Quads drawn since the last clearRecord that are the pause window's dim: black at half
    // opacity over the whole frame.
    int dimQuads() const {
        const auto& v = renderer_->getVertices();
        int found = 0;
        for (std::size_t q = 0; q + 4 <= v.size(); q += 4) {
            bool dim = true;
            float left = v[q].x, right = v[q].x, top = v[q].y, bottom = v[q].y;
            for (std::size_t k = q; k < q + 4; ++k) {
                dim = dim && v[k].color.r == 0 && v[k].color.g == 0 && v[k].color.b == 0 &&
                      v[k].color.a == 128;
                left = std::min(left, v[k].x);
                right = std::max(right, v[k].x);
                top = std::min(top, v[k].y);
                bottom = std::max(bottom, v[k].y);
            }
            found += dim && left <= 0.5f && top <= 0.5f && right >= frameWidth_ - 0.5f &&
                             bottom >= frameHeight_ - 0.5f
                         ? 1
                         : 0;
        }
        return found;
    }

    std::unique_ptr<AppDelegate> game_;
};

TEST_F(BackgroundFrame, ThePauseWindowIsDrawnAsTheGameGoesAway) {
    AppDelegate& app = launchOnStage1();
    auto* game = screen<GameScene>(kSceneTagGame);
    ASSERT_NE(game, nullptr);
    run(0.5f);
    tap(Point2D(160, 240));  // the help overlay goes: the run starts
    run(0.5f);
    ASSERT_TRUE(game->getIsGameStart());
    renderer_->clearRecord();
    ASSERT_EQ(dimQuads(), 0);
    const int presents = renderer_->getPresentCount();

    app.applicationDidEnterBackground();
    ASSERT_NE(game->getChildByTag(GameScene::kPauseLayerTag), nullptr);
    EXPECT_EQ(renderer_->getPresentCount(), presents + 1) << "one frame shown on the way out";
    EXPECT_EQ(dimQuads(), 1) << "and it has the pause window on it";

    // Away: no more frames, whatever the platform's loop asks for.
    renderer_->clearRecord();
    frame();
    EXPECT_EQ(renderer_->getPresentCount(), presents + 1);
    app.applicationWillEnterForeground();
    frame();
    EXPECT_EQ(renderer_->getPresentCount(), presents + 2);
    EXPECT_EQ(dimQuads(), 1) << "back: the pause window is still there";
}

}  // namespace
}  // namespace game::test
