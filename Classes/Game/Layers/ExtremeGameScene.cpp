/*
 * Adapts the base game screen to the Extreme mode through its overrides. It supplies its own game
 * layer, extends the base's sprites and layout with a blinking icon, leads to its own ending scene
 * and only logs the score. The icon is made in setSprites() without a position, so it depends on
 * layout() running afterwards to be placed.
 */
#include "Classes/Game/Layers/ExtremeGameScene.h"

#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/ExtremeGameLayer.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Scenes/ExtremeEndingScene.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/TransitionFade.h"

std::unique_ptr<pe::Scene> ExtremeGameScene::createScene(int mode, int stageId, bool isRetry,
                                                         int area) {
    return sceneOf(create(mode, stageId, isRetry, area));
}

std::unique_ptr<GameScene> ExtremeGameScene::create(int mode, int stageId, bool isRetry, int area) {
    std::unique_ptr<ExtremeGameScene> screen(new ExtremeGameScene());
    if (!screen->init(mode, stageId, isRetry, area)) {
        return nullptr;
    }
    return screen;
}

std::unique_ptr<GameLayer> ExtremeGameScene::createGameLayer() {
    return ExtremeGameLayer::create(gameMode, stageId, this);
}

void ExtremeGameScene::setSprites() {
    GameScene::setSprites();
    // The blinking fast-forward icon just right of the pause button.
    if (auto icon = pe::Sprite::createWithSpriteFrameName("main_icon_fast_forward.png")) {
        icon->setAnchorPoint(Point2D(0.0f, 1.0f));
        // One round is 0.75 s fading out, 0.75 s fading in and a 0.2 s rest, so the icon blinks
        // every 1.7 s.
        icon->runAction(
            pe::repeatForever(pe::sequence(pe::easeOut(pe::fadeOut(0.75f), 2.0f),
                                           pe::easeIn(pe::fadeIn(0.75f), 2.0f), pe::delay(0.2f))));
        fastForward_ = addChild(std::move(icon), kPauseMenuTag);
    }
}

void ExtremeGameScene::layout() {
    GameScene::layout();
    // Null until setSprites() has made the icon, and afterwards too if the sprite could not be
    // created.
    if (fastForward_ != nullptr) {
        fastForward_->setPosition(Point2D(34.0f + 12.5f + 12.5f, winSize.height - 15.0f));
    }
}

void ExtremeGameScene::displayEndingScene() {
    // Read once, so that the ending status and the ending scene work from the same figure.
    const int percentage = getPercentage();
    const int status = checkEndingStatus(percentage);
    if (auto scene =
            ExtremeEndingScene::createScene(gameMode, stageId, percentage, isCleared, status)) {
        pe::Director::getInstance().replaceScene(
            pe::TransitionFade::create(0.4f, std::move(scene)));
    }
}

void ExtremeGameScene::reportScore(bool cleared) {
    // The Extreme mode has no leaderboard of its own: the score is worked out and logged
    // under the name its board would have, but sent nowhere.
    const int score =
        cleared ? ResultManager::getInstance()->getStageFinishCount(stageId) * 10000 : 0;
    // A cleared stage with a finish count of 3 logs 30000; a run that was not cleared logs 0.
    platformLog("score : %d", score);
    platformLog("leaderboard (not sent): bestscore_plovantis_%d", stageId);
}
