#include "Classes/App/AppDelegate.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Renderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SpriteFrameCache.h"

namespace {
constexpr const char* kMusic[] = {"BGM_Title.mp3", "BGM_InGame.mp3", "BGM_Ending.wav",
                                  "BGM_Clear.wav", "BGM_InGameExtreme.mp3"};
constexpr const char* kEffects[] = {
    "SE_Enter.mp3", "SE_Jump.wav", "SE_Walk.mp3",    "SE_Fly.wav",          "SE_Pipe.mp3",
    "SE_Die.wav",   "SE_Wall.mp3", "SE_Spring.wav",  "SE_CloseCurtain.mp3", "SE_Fanfare.mp3",
    "SE_Peace.mp3", "SE_Fail.mp3", "SE_Success.mp3", "SE_BestRecord.mp3",   "SE_Reward.mp3"};
// Kept for the life of the process: every screen but the title shows it.
constexpr const char* kMainSheet = "main_gameimage.plist";
// The ending's prompts load it while shown (loaded at launch only with sheetsAtLaunch).
constexpr const char* kSplashSheet = "splash_gameimage.plist";
}  // namespace

AppDelegate::AppDelegate(AppLaunchOptions launchOptions, std::optional<std::uint64_t> randomSeed)
    : options(launchOptions), seed(randomSeed) {}

void AppDelegate::setUpDisplay() {
    pe::Director& director = pe::Director::getInstance();
    // The platform has made the rendering surface (RGBA 8, depth 24, stencil 8); there is no
    // statistics display to switch off.
    director.setAnimationInterval(kFrameInterval);
    // Portrait 320 x 480 whatever the window: the design width fills the screen, and a window
    // wider than 3:4 (landscape, a desktop in fullscreen) shows the game between black bars.
    director.setDesignResolutionSize(kDesignShort, kDesignLong);
    director.setContentScaleFactor(960.0f / kDesignLong);
}

void AppDelegate::preloadSounds() {
    pe::AudioBackend& audio = pe::AudioEngine::get();
    for (const char* music : kMusic) {
        audio.preloadBackgroundMusic(music);
    }
    for (const char* effect : kEffects) {
        audio.preloadEffect(effect);
    }
}

void AppDelegate::countLaunch() {
    if (!PrivateUserDefault::getInitialLaunch()) {
        PrivateUserDefault::setInitialLaunch(true);
    }
    const int launches = PrivateUserDefault::nextCount(PrivateUserDefault::getLaunchCount());
    platformLog("launch count : %d", launches);
    PrivateUserDefault::setLaunchCount(launches);
    if (!PrivateUserDefault::getStageUnlocked(kGameModeNormal, 1)) {
        PrivateUserDefault::setStageUnlocked(kGameModeNormal, 1, true);
        PrivateUserDefault::setStageUnlocked(kGameModeExtreme, 1, true);
    }
}

void AppDelegate::seedRandomSource() {
    if (!seed) {
        return;  // the platform's generator
    }
    std::seed_seq sequence{static_cast<std::uint32_t>(*seed),
                           static_cast<std::uint32_t>(*seed >> 32)};
    auto generator = std::make_shared<std::mt19937>(sequence);
    CommonFunction::setRandomSource(
        [generator] { return static_cast<std::uint32_t>((*generator)()); });
}

bool AppDelegate::applicationDidFinishLaunching() {
    seedRandomSource();  // before any screen draws its scenery
    setUpDisplay();
    FileUtils::getInstance().setSearchPaths(
        std::vector<std::string>(std::begin(kSearchPaths), std::end(kSearchPaths)));
    preloadSounds();
    pe::SpriteFrameCache& sheets = pe::SpriteFrameCache::getInstance();
    if (options.startsAtTitle() && !options.sheetsAtLaunch) {
        // The title shows its own sheet alone: the main sheet decodes while it runs and is
        // added between two frames (or at once by the first screen that asks for a frame).
        sheets.preloadSheet(kMainSheet);
    } else {
        sheets.addSpriteFramesWithFile(kMainSheet);
    }
    if (options.sheetsAtLaunch) {
        sheets.addSpriteFramesWithFile(kSplashSheet);
    }
    if (!options.replay) {
        countLaunch();
    }
    // Reads the launch count just stored.
    AdInterstitialUtil::getInstance()->recordLaunchTime();

    std::unique_ptr<pe::Scene> first;
    if (options.startsAtTitle()) {
        first = TitleScene::sceneWithStartingUp(true);
    } else {
        // Straight onto a stage: the game screen loads its mode's results itself.
        first =
            options.mode == kGameModeExtreme
                ? ExtremeGameScene::createScene(options.mode, options.stage, false, options.area)
                : GameScene::createScene(options.mode, options.stage, false, options.area);
    }
    if (!first) {
        platformLogError("%s", "the first screen could not be built");
        return false;
    }
    pe::Director::getInstance().runWithScene(std::move(first));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    pe::Director& director = pe::Director::getInstance();
    // While a fade runs the running scene is the transition, which holds no screen object:
    // then no screen is asked (a run cannot have started and no prompt can be open mid-fade).
    pe::Scene* running = director.getRunningScene();
    if (running != nullptr && !running->isTransition()) {
        auto* game = running->getChildByTag<GameScene>(kSceneTagGame);
        if (game != nullptr && game->getIsGameStart() && !game->getIsGameOver()) {
            game->pauseGame();
        } else if (auto* ending = running->getChildByTag<EndingScene>(kSceneTagEnding)) {
            ending->closeSplashLayer();
        }
    }
    AdInterstitialUtil::getInstance()->recordHideTime();
    // No frame is drawn while away: the window shows what is drawn now, so the pause window
    // just opened (or the prompt just closed) is on it at once, not only after the return.
    if (running != nullptr) {
        director.drawScene();
        if (pe::Renderer* renderer = director.getRenderer()) {
            renderer->present();
        }
    }
    director.stopAnimation();
    // Noted after the screen had its say (the pause overlay silences the game's music).
    musicToResume = pe::AudioEngine::get().isBackgroundMusicPlaying();
    if (musicToResume) {
        SoundManager::getInstance()->pauseBgm();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    AdInterstitialUtil::getInstance()->showAdSplashBack();
    pe::Director::getInstance().startAnimation();
    if (musicToResume) {
        musicToResume = false;
        SoundManager::getInstance()->resumeBgm();
    }
}
