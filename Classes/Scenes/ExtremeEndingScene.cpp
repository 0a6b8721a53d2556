/*
 * Builds the Extreme ending as a thin variant of EndingScene: the two static factories make the
 * layer and wrap it in a tagged scene, and two overrides change what sharing posts and which game
 * scene follows. The arguments pass unchanged into the inherited init().
 */
#include "Classes/Scenes/ExtremeEndingScene.h"

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Scenes/ShareText.h"

std::unique_ptr<pe::Scene> ExtremeEndingScene::createScene(int mode, int stage, int percentage,
                                                           bool cleared, int endingStatus) {
    return CommonFunction::createSceneWith(create(mode, stage, percentage, cleared, endingStatus),
                                           kSceneTagEnding);
}

// The constructor is protected, so make_unique can't reach it and plain new is used. When init()
// fails the half-built layer is freed here and nullptr goes on to createSceneWith().
std::unique_ptr<EndingScene> ExtremeEndingScene::create(int mode, int stage, int percentage,
                                                        bool cleared, int endingStatus) {
    auto layer = std::unique_ptr<ExtremeEndingScene>(new ExtremeEndingScene());
    if (!layer->init(mode, stage, percentage, cleared, endingStatus)) {
        return nullptr;
    }
    return layer;
}

void ExtremeEndingScene::twitterTouched() {
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    NativeExt::NativeInterface::launchTwitter(ShareText::titleText(isJapanese));
}

// Passes retry and area straight on, so the caller decides where the new run begins.
std::unique_ptr<pe::Scene> ExtremeEndingScene::createGameScene(int gameMode, int stageId,
                                                               bool retry, int area) const {
    return ExtremeGameScene::createScene(gameMode, stageId, retry, area);
}
