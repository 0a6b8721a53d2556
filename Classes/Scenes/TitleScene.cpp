/*
 * Builds the title screen, saves its sound and ghost switches, and leads to the stage select of
 * the normal or extreme mode. The set methods create the children without positions, and layout()
 * then places them by tag, so a change of visible size needs just another layout(). Leaving goes
 * through beginLeaving(), which raises a flag, cancels scheduled calls and disables the menus; the
 * flag is checked before a start or the delayed advertisement. Keys reach the start, hard and
 * ghost buttons through one focus list.
 */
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
#include "Classes/Scenes/TextButton.h"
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
// Names the delayed advertisement call among the layer's scheduled callbacks.
const char* const kTitleAdKey = "titleAd";

// The sound switch's off state: both of its pictures are the frame tinted the pressed grey.
std::unique_ptr<pe::Sprite> greySprite(const char* frame) {
    // A new sprite per call: the switch's off state owns its two pictures separately.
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

// The order matters: the language is known before the title and ghost texts are chosen, the main
// menu exists before setOptionMenu looks up its buttons, and layout() comes after all children are
// added.
bool TitleScene::initWithStartingUp(bool startingUp) {
    winSize = pe::Director::getInstance().getVisibleSize();
    winCenter = Point2D(winSize.width / 2.0f, winSize.height / 2.0f);
    isStartingUp = startingUp;
    isJapanese = CommonFunction::isJapanese();
    // Loaded before setMainMenu, which asks ResultManager whether everything is finished to decide
    // on the hard button.
    ResultManager::getInstance()->loadData(kGameModeNormal);
    setBG();
    setTitle();
    setMainMenu();
    setSystemMenus();
    setOptionMenu();
    setKeys();
    layout();
    if (isStartingUp) {
        TrigonManager::getInstance();  // its tables exist before the first run
    }
    return true;
}

namespace {
// The clouds: place as fractions of the screen, and scale.
struct Cloud {
    float x, y, scale;
};
// Entries are matched to the cloud sprites by order: on a screen 400 wide the first cloud stands
// at x = 0.75 * 400 = 300.
constexpr Cloud kClouds[] = {{0.75f, 0.58f, 1.0f}, {0.1f, 0.633f, 0.9f}, {0.86f, 0.94f, 0.65f}};
}  // namespace

void TitleScene::setBG() {
    // Full screen: it follows the visible size by itself.
    addChild(pe::LayerColor::create(pe::Color4B(89, 213, 254, 255)), kBackTag, kBackTag);
    for (const Cloud& c : kClouds) {
        auto cloud = pe::Sprite::createWithSpriteFrameName("title_cloud.png");
        cloud->setScale(c.scale);
        // The clouds share one tag, so getChildByTag cannot tell them apart; layout() walks the
        // children instead.
        addChild(std::move(cloud), kCloudTag, kCloudTag);
    }
    auto ground = pe::Sprite::createWithSpriteFrameName("title_ground.png");
    // Anchored at the top edge, so the height set in layout() is where the ground begins and the
    // picture hangs down from there. The character is anchored the same way.
    ground->setAnchorPoint(Point2D(0.5f, 1.0f));
    addChild(std::move(ground), kGroundTag, kGroundTag);
    auto character = pe::Sprite::createWithSpriteFrameName("title_char.png");
    character->setAnchorPoint(Point2D(0.5f, 1.0f));
    addChild(std::move(character), kCharTag, kCharTag);
}

void TitleScene::setTitle() {
    addChild(pe::Sprite::createWithSpriteFrameName("title_title.png"), kTitleTag, kTitleTag);
    if (isJapanese) {
        addChild(pe::Sprite::createWithSpriteFrameName("title_title_ja.png"), kTitleJaTag,
                 kTitleJaTag);
    }
}

// Works from winSize alone and skips children that do not exist, such as the Japanese title in
// English, so it can be run again at any time.
void TitleScene::layout() {
    const float w = winSize.width;
    const float h = winSize.height;
    std::size_t cloud = 0;
    for (const auto& child : getChildren()) {
        // The nth cloud found takes the nth entry of kClouds, which relies on the children keeping
        // the order setBG added them in. The bound stops the index from running past the table.
        if (child->getTag() == kCloudTag && cloud < std::size(kClouds)) {
            child->setPosition(kClouds[cloud].x * w, kClouds[cloud].y * h);
            ++cloud;
        }
    }
    if (pe::Node* ground = getChildByTag(kGroundTag)) {
        ground->setPosition(w / 2.0f, 0.45f * h);
    }
    if (pe::Node* character = getChildByTag(kCharTag)) {
        character->setPosition(0.34f * w, 0.54f * h);
    }
    const Point2D titleAt(0.5f * w, 0.75f * h);
    for (int tag : {kTitleTag, kTitleJaTag}) {
        // Both titles get the same point, so the Japanese picture lies over the main one.
        if (pe::Node* title = getChildByTag(tag)) {
            title->setPosition(titleAt);
        }
    }
    if (pe::Node* menu = getChildByTag(kMainMenuTag)) {
        menu->setPosition(w / 2.0f, 0.2f * h);
    }
    if (pe::Node* menu = getChildByTag(kSystemMenuTag)) {
        // The three icons in a row from the top-left corner, kMenuPadding from the edges.
        const Size2D bs =
            menu->getChildren().empty() ? Size2D() : menu->getChildren().front()->getContentSize();
        // The first icon's width stands for all of them. With icons 40 wide, a padding of 10 and
        // three items, the row is 50 * 3 - 10 = 140 wide and its centre is at 70 + 10 = 80, so it
        // runs from 10 to 150.
        const float n = static_cast<float>(menu->getChildrenCount());
        menu->setPosition(((bs.width + kMenuPadding) * n - kMenuPadding) / 2.0f + kMenuPadding,
                          h - bs.height / 2.0f - kMenuPadding);
    }
    if (pe::Node* menu = getChildByTag(kOptionMenuTag)) {
        // The menu's position is the switch's centre, hence half its size plus the padding in from
        // the top-right corner.
        menu->setPosition(w - kOptionWidth / 2.0f - kMenuPadding,
                          h - kOptionHeight / 2.0f - kMenuPadding);
    }
}

void TitleScene::onVisibleSizeChanged(const Size2D& visible) {
    pe::Layer::onVisibleSizeChanged(visible);
    // The stored size must change before layout(), which reads it rather than the argument.
    winSize = visible;
    winCenter = Point2D(visible.width / 2.0f, visible.height / 2.0f);
    layout();
}

void TitleScene::setMainMenu() {
    auto menu = pe::Menu::create();
    auto start =
        PictureButton::create("title_btn_start.png", [this](pe::MenuItem*) { startTouched(); });
    // One pulse takes 1.5 seconds, from full opacity to 51 of 255 (a fifth) and back. The easing
    // makes it slow near full and quick near the dim end, so the button stays readable for longer.
    start->runAction(pe::repeatForever(pe::sequence(pe::easeIn(pe::fadeTo(0.75f, 51), 2.0f),
                                                    pe::easeOut(pe::fadeTo(0.75f, 255), 2.0f))));
    pe::MenuItem* startItem = menu->addItem(std::move(start), kStartItemTag, kStartItemTag);
    // Stays null until everything is finished; the focus list is then given a null entry in its
    // place.
    pe::MenuItem* hardItem = nullptr;
    if (ResultManager::getInstance()->hasAllFinished()) {
        auto hard =
            PictureButton::create("title_btn_hard.png", [this](pe::MenuItem*) { hardTouched(); });
        // The same range as the start button but in 0.4 seconds without easing, a fast blink.
        hard->runAction(
            pe::repeatForever(pe::sequence(pe::fadeTo(0.2f, 51), pe::fadeTo(0.2f, 255))));
        hardItem = menu->addItem(std::move(hard), kHardItemTag, kHardItemTag);
    }
    // This list holds until setOptionMenu replaces it with one that also includes the ghost
    // switch.
    focus_.setButtons({startItem, hardItem}, 0);
    menu->alignItemsVerticallyWithPadding(kMenuPadding);
    addChild(std::move(menu), kMainMenuTag, kMainMenuTag);
}

void TitleScene::setSystemMenus() {
    // The position in this list is the switch's meaning: index 0 is on and 1 is off. soundTouched
    // depends on that order.
    std::vector<std::unique_ptr<pe::MenuItem>> states;
    states.push_back(PictureButton::create("title_icon_sound.png", {}));  // 0: sound on
    states.push_back(pe::MenuItemSprite::create(greySprite("title_icon_sound.png"),
                                                greySprite("title_icon_sound.png")));
    auto sound =
        pe::MenuItemToggle::create(std::move(states), [this](pe::MenuItem*) { soundTouched(); });
    // Shows the saved setting; the index is the reverse of the stored flag.
    sound->setSelectedIndex(PrivateUserDefault::getSound() ? 0 : 1);

    auto menu = pe::Menu::create();
    menu->addItem(std::move(sound), kSoundItemTag, kSoundItemTag);
    menu->addItem(PictureButton::create("title_icon_twitter.png",
                                        [this](pe::MenuItem*) { twitterTouched(); }),
                  kShareItemTag, kShareItemTag);
    menu->addItem(PictureButton::create("title_icon_ranking.png",
                                        [this](pe::MenuItem*) { rankingTouched(); }),
                  kRankingItemTag, kRankingItemTag);
    menu->alignItemsHorizontallyWithPadding(kMenuPadding);
    addChild(std::move(menu), kSystemMenuTag, kSystemMenuTag);
}

const char* TitleScene::ghostText(bool on, bool japanese) {
    if (japanese) {
        return on ? "ゴースト：オン" : "ゴースト：オフ";
    }
    return on ? "GHOST: ON" : "GHOST: OFF";
}

void TitleScene::setOptionMenu() {
    std::vector<std::unique_ptr<pe::MenuItem>> states;
    // Off comes first, so here index 1 means on, the opposite of the sound switch. The initial
    // index below and ghostTouched both count on it.
    for (bool on : {false, true}) {
        states.push_back(
            TextButton::create(ghostText(on, isJapanese), kOptionWidth, kOptionHeight, {}));
    }
    auto ghost =
        pe::MenuItemToggle::create(std::move(states), [this](pe::MenuItem*) { ghostTouched(); });
    ghost->setSelectedIndex(PrivateUserDefault::getGhostOfBest() ? 1 : 0);
    auto menu = pe::Menu::create();
    pe::MenuItem* ghostItem = menu->addItem(std::move(ghost), kGhostItemTag, kGhostItemTag);
    addChild(std::move(menu), kOptionMenuTag, kOptionMenuTag);

    // Fetched by tag from the main menu, which must already be added; otherwise both pointers are
    // null and the ghost switch is the one button left for the keys.
    auto* main = getChildByTag<pe::Menu>(kMainMenuTag);
    pe::MenuItem* start =
        main != nullptr ? main->getChildByTag<pe::MenuItem>(kStartItemTag) : nullptr;
    pe::MenuItem* hard =
        main != nullptr ? main->getChildByTag<pe::MenuItem>(kHardItemTag) : nullptr;
    // Replaces the list from setMainMenu. The default stays at index 0, the start button; the
    // three system icons are not in the list, so the keys do not reach them.
    focus_.setButtons({start, hard, ghostItem}, 0);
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
    // A title shown at start-up gets no interstitial. Otherwise it waits kAdDelay after the fade,
    // and beginLeaving cancels it if the player moves on first.
    if (!isStartingUp && !isLeaving) {
        scheduleOnce([this](float) { showTitleAd(); }, kAdDelay, kTitleAdKey);
    }
}

void TitleScene::onExitTransitionDidStart() {
    // Covers exits that did not begin with this screen's own buttons. After startGame it is a
    // second call, which changes nothing more.
    beginLeaving();
    pe::Layer::onExitTransitionDidStart();
}

void TitleScene::showTitleAd() {
    if (isLeaving) {
        return;
    }
    AdInterstitialUtil::getInstance()->showAdSplashTitle();
    // Asks for the title's icon advertisement again after the interstitial request, as onEnter
    // did.
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdTitle);
}

// There is no way back from this state: nothing sets isLeaving to false again, so call it once the
// next scene is certain.
void TitleScene::beginLeaving() {
    isLeaving = true;
    unscheduleAllCallbacks();
    for (int tag : {kMainMenuTag, kSystemMenuTag, kOptionMenuTag}) {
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
    // Checked here as well as in startGame, so that a late press cannot load the extreme results
    // while another scene is on its way in.
    if (isLeaving) {
        return;
    }
    // Loaded before the scene is built, in place of the normal mode's results that were loaded at
    // creation.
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
    // The next scene is built before anything is shut down, so on failure the title stays as it
    // was, with its menus still enabled.
    if (!next) {
        platformLogError("%s", "the stage select could not be built");
        return;
    }
    // Before the replacement, so a further press during the fade finds the menus disabled and the
    // flag set.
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
    // The index is read as the state just chosen: 0 saves sound on and starts the title music,
    // anything else saves it off and stops the music.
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

void TitleScene::ghostTouched() {
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    auto* menu = getChildByTag<pe::Menu>(kOptionMenuTag);
    auto* ghost =
        menu != nullptr ? menu->getChildByTag<pe::MenuItemToggle>(kGhostItemTag) : nullptr;
    if (ghost != nullptr) {
        // Index 1 is the "on" text, following the order in setOptionMenu. The choice is saved at
        // once, with nothing else on this screen to update.
        PrivateUserDefault::setGhostOfBest(ghost->getSelectedIndex() == 1);
    }
}

void TitleScene::rankingTouched() {
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    NativeExt::NativeInterface::leaderBoard();
}
