// A stage that does not load (missing from the resources, a missing or broken file) is never
// played as an empty course: the player's notice, no run, nothing saved, then the stage select.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/Common/PlayerNotice.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Scenes/SelectScene.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/LogCapture.h"

namespace {

enum class Fault { MissingFromTheResources, MissingFile, BrokenFile };

struct UnloadableCase {
    const char* name;
    Fault fault;
    int mode;
};

class UnloadableStage : public game::test::GameSceneTest,
                        public ::testing::WithParamInterface<UnloadableCase> {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
        const UnloadableCase& c = GetParam();
        if (c.fault == Fault::MissingFromTheResources) {
            // The stages live in "data": the others hold sheets, fonts and sounds.
            FileUtils::getInstance().setSearchPaths({"fonts", "images", "sounds"});
        } else {
            const std::string file = dataFolder() + "/STAGE_X.txt";
            if (c.fault == Fault::BrokenFile) {
                std::ofstream(file) << "{\"0\": [";
            }
            GameLayer::setStageFileOverride(file);
        }
    }
    void TearDown() override {
        GameLayer::setStageFileOverride("");
        GameSceneTest::TearDown();
    }

    GameScene* open() {
        const UnloadableCase& c = GetParam();
        pe::Director::getInstance().replaceScene(
            c.mode == 1 ? ExtremeGameScene::createScene(c.mode, 1, false, 0)
                        : GameScene::createScene(c.mode, 1, false, 0));
        frame();
        pe::Scene* running = pe::Director::getInstance().getRunningScene();
        return running ? running->getChildByTag<GameScene>(2) : nullptr;
    }

    std::string settingsOnDisk() const {
        return FileUtils::readWholeFile(dataFolder() + "/settings.json").value_or("");
    }

    LogCapture log_;

    // The notice's banner: the text of a colour layer laid over the running scene.
    static std::string noticeText() {
        pe::Scene* running = pe::Director::getInstance().getRunningScene();
        for (const auto& child : running->getChildren()) {
            if (dynamic_cast<pe::LayerColor*>(child.get()) == nullptr) {
                continue;
            }
            for (const auto& part : child->getChildren()) {
                if (auto* label = dynamic_cast<pe::Label*>(part.get())) {
                    return label->getString();
                }
            }
        }
        return "";
    }
};

TEST_P(UnloadableStage, ShowsTheNoticeStartsNoRunAndSavesNothing) {
    GameScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getIsStageLoaded());
    EXPECT_EQ(noticeText(), "This stage could not be loaded");
    EXPECT_TRUE(log_.contains("could not be loaded"));
    EXPECT_EQ(screen->getChildByTag(GameScene::kHelpLayerTag), nullptr);

    // The taps that would close the help overlay and press the controller start nothing.
    tap(Point2D(160.0f, 240.0f));
    run(0.2f);
    tap(screen->getGameLayer()->getButtonCenter());
    run(1.0f);
    EXPECT_FALSE(screen->getIsGameStart());
    EXPECT_FALSE(screen->getGameLayer()->getIsUpdating());
    screen->pauseTouched();
    EXPECT_EQ(screen->getChildByTag(GameScene::kPauseLayerTag), nullptr);

    // Once the notice has been read: the stage select of the mode, and no trace of a run.
    run(PlayerNotice::kSeconds + SelectScene::kFadeSeconds + 0.2f);
    pe::Scene* running = pe::Director::getInstance().getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running->getChildByTag<SelectScene>(1), nullptr);
    EXPECT_EQ(PrivateUserDefault::getStageTrials(1), 0);
    for (const char* key : {"StageTrials_1", "BestRecord", "InitialPlay_1", "FinishCount"}) {
        EXPECT_EQ(settingsOnDisk().find(key), std::string::npos) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnloadableStage,
                         ::testing::Values(UnloadableCase{"MissingFromTheResources",
                                                          Fault::MissingFromTheResources, 0},
                                           UnloadableCase{"MissingFile", Fault::MissingFile, 0},
                                           UnloadableCase{"BrokenFile", Fault::BrokenFile, 0},
                                           UnloadableCase{"ExtremeMissingFromTheResources",
                                                          Fault::MissingFromTheResources, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
