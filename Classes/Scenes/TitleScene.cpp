#include "Classes/Scenes/TitleScene.h"

#include <vector>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PictureButton.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Game/Manager/TrigonManager.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Scenes/ExtremeSelectScene.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/ShareText.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyboardListener.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/MenuItemToggle.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/TransitionFade.h"

namespace {
const char* const kTitleAdKey = "titleAd";

// The sound switch's off state: both of its pictures are the frame tinted the pressed grey.
std::unique_ptr<pe::Sprite> greySprite(const char* frame) {
    auto sprite = pe::Sprite::createWithSpriteFrameName(frame);
    sprite->setColor(kPressedTint);
    return sprite;
}

}  // namespace

TitleScene::TitleScene() = default;

std::unique_ptr<pe::Scene> TitleScene::scene() {
    return sceneWithStartingUp(false);
}

std::unique_ptr<pe::Scene> TitleScene::sceneWithStartingUp(bool startingUp) {
    return CommonFunction::createSceneWith(createWithStartingUp(startingUp), kSceneTagTitle);
}

std::unique_ptr<TitleScene> TitleScene::create() {
    return createWithStartingUp(false);
}

std::unique_ptr<TitleScene> TitleScene::createWithStartingUp(bool startingUp) {
    std::unique_ptr<TitleScene> title(new TitleScene());
    if (!title->initWithStartingUp(startingUp)) {
        return nullptr;
    }
    return title;
}

bool TitleScene::initWithStartingUp(bool startingUp) {
    winSize = pe::Director::getInstance().getVisibleSize();
    winCenter = Point2D(winSize.width / 2.0f, winSize.height / 2.0f);
    isStartingUp = startingUp;
    isJapanese = CommonFunction::isJapanese();
    ResultManager::getInstance()->loadData(kGameModeNormal);
    setBG();
    setTitle();
    setMainMenu();
    setSystemMenus();
    setKeys();
    if (isStartingUp) {
        TrigonManager::getInstance();  // its tables exist before the first run
    }
    return true;
}

void TitleScene::setBG() {
    const float w = winSize.width;
    const float h = winSize.height;
    addChild(pe::LayerColor::create(pe::Color4B(89, 213, 254, 255)), kBackTag, kBackTag);
    struct Cloud {
        float x, y, scale;
    };
    for (const Cloud& c :
         {Cloud{0.75f, 0.58f, 1.0f}, Cloud{0.1f, 0.633f, 0.9f}, Cloud{0.86f, 0.94f, 0.65f}}) {
        auto cloud = pe::Sprite::createWithSpriteFrameName("title_cloud.png");
        cloud->setPosition(c.x * w, c.y * h);
        cloud->setScale(c.scale);
        addChild(std::move(cloud), kCloudTag, kCloudTag);
    }
    auto ground = pe::Sprite::createWithSpriteFrameName("title_ground.png");
    ground->setAnchorPoint(Point2D(0.5f, 1.0f));
    ground->setPosition(w / 2.0f, 0.45f * h);
    addChild(std::move(ground), kGroundTag, kGroundTag);
    auto character = pe::Sprite::createWithSpriteFrameName("title_char.png");
    character->setAnchorPoint(Point2D(0.5f, 1.0f));
    character->setPosition(0.34f * w, 0.54f * h);
    addChild(std::move(character), kCharTag, kCharTag);
}

void TitleScene::setTitle() {
    const Point2D at(0.5f * winSize.width, 0.75f * winSize.height);
    auto title = pe::Sprite::createWithSpriteFrameName("title_title.png");
    title->setPosition(at);
    addChild(std::move(title), kTitleTag, kTitleTag);
    if (isJapanese) {
        auto ja = pe::Sprite::createWithSpriteFrameName("title_title_ja.png");
        ja->setPosition(at);
        addChild(std::move(ja), kTitleJaTag, kTitleJaTag);
    }
}

void TitleScene::setMainMenu() {
    auto menu = pe::Menu::create();
    auto start =
        PictureButton::create("title_btn_start.png", [this](pe::MenuItem*) { startTouched(); });
    start->runAction(pe::repeatForever(pe::sequence(pe::easeIn(pe::fadeTo(0.75f, 51), 2.0f),
                                                    pe::easeOut(pe::fadeTo(0.75f, 255), 2.0f))));
    pe::MenuItem* startItem = menu->addItem(std::move(start), kStartItemTag, kStartItemTag);
    pe::MenuItem* hardItem = nullptr;
    if (ResultManager::getInstance()->hasAllFinished()) {
        auto hard =
            PictureButton::create("title_btn_hard.png", [this](pe::MenuItem*) { hardTouched(); });
        hard->runAction(
            pe::repeatForever(pe::sequence(pe::fadeTo(0.2f, 51), pe::fadeTo(0.2f, 255))));
        hardItem = menu->addItem(std::move(hard), kHardItemTag, kHardItemTag);
    }
    focus_.setButtons({startItem, hardItem}, 0);
    menu->alignItemsVerticallyWithPadding(kMenuPadding);
    menu->setPosition(winSize.width / 2.0f, 0.2f * winSize.height);
    addChild(std::move(menu), kMainMenuTag, kMainMenuTag);
}

void TitleScene::setSystemMenus() {
    std::vector<std::unique_ptr<pe::MenuItem>> states;
    states.push_back(PictureButton::create("title_icon_sound.png", {}));  // 0: sound on
    states.push_back(pe::MenuItemSprite::create(greySprite("title_icon_sound.png"),
                                                greySprite("title_icon_sound.png")));
    auto sound =
        pe::MenuItemToggle::create(std::move(states), [this](pe::MenuItem*) { soundTouched(); });
    sound->setSelectedIndex(PrivateUserDefault::getSound() ? 0 : 1);
    const Size2D bs = sound->getContentSize();

    auto menu = pe::Menu::create();
    menu->addItem(std::move(sound), kSoundItemTag, kSoundItemTag);
    menu->addItem(PictureButton::create("title_icon_twitter.png",
                                        [this](pe::MenuItem*) { twitterTouched(); }),
                  kShareItemTag, kShareItemTag);
    menu->addItem(PictureButton::create("title_icon_ranking.png",
                                        [this](pe::MenuItem*) { rankingTouched(); }),
                  kRankingItemTag, kRankingItemTag);
    menu->alignItemsHorizontallyWithPadding(kMenuPadding);
    const float n = 3.0f;
    menu->setPosition(((bs.width + kMenuPadding) * n - kMenuPadding) / 2.0f + kMenuPadding,
                      winSize.height - bs.height / 2.0f - kMenuPadding);
    addChild(std::move(menu), kSystemMenuTag, kSystemMenuTag);
}

void TitleScene::setKeys() {
    auto keys = pe::KeyboardListener::create();
    keys->onKeyPressed = [this](pe::KeyCode key) { focus_.handleKey(key); };
    addEventListener(std::move(keys));
}

void TitleScene::onEnter() {
    pe::Layer::onEnter();
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdTitle);
}

void TitleScene::onEnterTransitionDidFinish() {
    pe::Layer::onEnterTransitionDidFinish();
    SoundManager::getInstance()->startBgm(kSceneTagTitle);
    if (!isStartingUp && !isLeaving) {
        scheduleOnce([this](float) { showTitleAd(); }, kAdDelay, kTitleAdKey);
    }
}

void TitleScene::onExitTransitionDidStart() {
    beginLeaving();
    pe::Layer::onExitTransitionDidStart();
}

void TitleScene::showTitleAd() {
    if (isLeaving) {
        return;
    }
    AdInterstitialUtil::getInstance()->showAdSplashTitle();
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdTitle);
}

void TitleScene::beginLeaving() {
    isLeaving = true;
    unscheduleAllCallbacks();
    for (int tag : {kMainMenuTag, kSystemMenuTag}) {
        if (auto* menu = getChildByTag<pe::Menu>(tag)) {
            menu->setEnabled(false);
        }
    }
}

void TitleScene::startTouched() {
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    startGame(kGameModeNormal);
}

void TitleScene::hardTouched() {
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    if (isLeaving) {
        return;
    }
    ResultManager::getInstance()->loadData(kGameModeExtreme);
    startGame(kGameModeExtreme);
}

void TitleScene::startGame(int mode) {
    if (isLeaving) {
        return;
    }
    std::unique_ptr<pe::Scene> next = mode == kGameModeExtreme
                                          ? ExtremeSelectScene::createScene(mode)
                                          : SelectScene::createScene(mode);
    if (!next) {
        platformLogError("%s", "the stage select could not be built");
        return;
    }
    beginLeaving();
    pe::Director::getInstance().replaceScene(
        pe::TransitionFade::create(kFadeSeconds, std::move(next)));
}

void TitleScene::soundTouched() {
    auto* menu = getChildByTag<pe::Menu>(kSystemMenuTag);
    auto* sound =
        menu != nullptr ? menu->getChildByTag<pe::MenuItemToggle>(kSoundItemTag) : nullptr;
    if (sound == nullptr) {
        return;
    }
    if (sound->getSelectedIndex() == 0) {
        PrivateUserDefault::setSound(true);
        SoundManager::getInstance()->startBgm(kSceneTagTitle);
    } else {
        PrivateUserDefault::setSound(false);
        SoundManager::getInstance()->stopBgm();
    }
}

std::string TitleScene::shareText(bool japanese) {
    return ShareText::titleText(japanese);
}

void TitleScene::twitterTouched() {
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    NativeExt::NativeInterface::launchTwitter(shareText(isJapanese));
}

void TitleScene::rankingTouched() {
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    NativeExt::NativeInterface::leaderBoard();
}
