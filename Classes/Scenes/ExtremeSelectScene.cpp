/*
 * Directs stage selection to the Extreme game: the screen is built by the inherited init, and the
 * scenes it leads to are made here.
 */
#include "Classes/Scenes/ExtremeSelectScene.h"

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"

std::unique_ptr<pe::Scene> ExtremeSelectScene::createScene(int mode) {
    return CommonFunction::createSceneWith(create(mode), kSceneTagSelect);
}

std::unique_ptr<SelectScene> ExtremeSelectScene::create(int mode) {
    std::unique_ptr<ExtremeSelectScene> select(new ExtremeSelectScene());
    if (!select->init(mode)) {
        return nullptr;
    }
    return select;
}

std::unique_ptr<pe::Scene> ExtremeSelectScene::createGameScene(int stage, int area) {
    // No retry: this is a first start, unlike the ending screen's.
    return ExtremeGameScene::createScene(mode, stage, false, area);
}

std::unique_ptr<pe::Scene> ExtremeSelectScene::createSelectScene() {
    // Passes on the current mode, so the new select screen keeps it.
    return createScene(mode);
}
