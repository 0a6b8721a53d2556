/*
 * Runs the stage select screen: it loads the mode's progress, builds background and menus from it,
 * and turns presses into the next screen. A stage press starts a run, or opens the lock overlay if
 * the stage is still locked; a practice press opens an overlay whose choice comes back through
 * practiceChosen(). Home, runs and reloads shut the menus with beginLeaving() and then fade over
 * with replaceWith(). The flags isLeaving and isGameRequested keep a second press or a late
 * callback from starting another change.
 */
#include "Classes/Scenes/SelectScene.h"

#include <vector>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Overlays/HelpLayer.h"
#include "Classes/Game/Layers/PracticeSession.h"
#include "Classes/Game/Manager/FallMap.h"
#include "Classes/Game/Manager/PracticeBorders.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Scenes/LoadingLayer.h"
#include "Classes/Scenes/LockLayer.h"
#include "Classes/Scenes/PracticeLayer.h"
#include "Classes/Scenes/SelectItemSprite.h"
#include "Classes/Scenes/SelectLayer.h"
#include "Classes/Scenes/StageStatusRule.h"
#include "Classes/Scenes/TextButton.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyboardListener.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/TransitionFade.h"

namespace {
constexpr float kHomeInsetX = 12.5f;
constexpr float kHomeInsetY = 15.0f;
constexpr float kPracticeGap = 6.0f;  // between a practice button and its stage button
}  // namespace

SelectScene::SelectScene() = default;

std::unique_ptr<pe::Scene> SelectScene::createScene(int mode) {
    return CommonFunction::createSceneWith(create(mode), kSceneTagSelect);
}

std::unique_ptr<SelectScene> SelectScene::create(int mode) {
    std::unique_ptr<SelectScene> select(new SelectScene());
    if (!select->init(mode)) {
        return nullptr;
    }
    return select;
}

bool SelectScene::init(int gameMode) {
    winSize = pe::Director::getInstance().getVisibleSize();
    winCenter = Point2D(winSize.width / 2.0f, winSize.height / 2.0f);
    mode = gameMode;
    // Must come before SelectLayer::create(), which reads the loaded results while it builds the
    // tower.
    ResultManager::getInstance()->loadData(mode);
    auto layer = SelectLayer::create();
    if (!layer) {
        return false;
    }
    addChild(std::move(layer), kSelectLayerTag, kSelectLayerTag);
    setParts();
    setStages();
    setKeys();
    // Comes after the menus exist, because practice buttons are placed from the positions their
    // stage buttons got in setStages().
    layout();
    // A stage tap builds the game screen with its help at once: the help's atlas decodes now.
    HelpLayer::prefetchSheet();
    return true;
}

void SelectScene::layout() {
    if (pe::Menu* stages = getStageMenu()) {
        stages->setPosition(winCenter.x, kMenuCentreY * winSize.height);
        if (pe::Menu* practice = getPracticeMenu()) {
            // Each practice button just left of its stage's button, on its line.
            practice->setPosition(stages->getPosition());
            for (const auto& child : practice->getChildren()) {
                // Both menus tag their items with the stage number and stand at the same position,
                // so a stage button's coordinates also hold for its practice button.
                const pe::Node* stage = stages->getChildByTag(child->getTag());
                if (stage != nullptr) {
                    // A stage button 100 wide centred at x 0 has its left edge at -50; with the
                    // gap of 6, a practice button 40 wide would be centred at -76.
                    child->setPosition(Point2D(stage->getPositionX() -
                                                   stage->getContentSize().width / 2.0f -
                                                   kPracticeGap - kPracticeWidth / 2.0f,
                                               stage->getPositionY()));
                }
            }
        }
    }
    if (pe::Menu* home = getHomeMenu()) {
        // The home button in the top-left corner.
        const pe::Node* item = home->getChildByTag(kHomeItemTag);
        const Size2D bs = item != nullptr ? item->getContentSize() : Size2D();
        // The menu's position is the button's centre, hence the half sizes: the insets are
        // measured from the screen's edges to the button's edges.
        home->setPosition(bs.width / 2.0f + kHomeInsetX,
                          winSize.height - (bs.height / 2.0f + kHomeInsetY));
    }
}

void SelectScene::onVisibleSizeChanged(const Size2D& visible) {
    pe::Layer::onVisibleSizeChanged(visible);
    // layout() works from these two members, so both are renewed before it is called.
    winSize = visible;
    winCenter = Point2D(visible.width / 2.0f, visible.height / 2.0f);
    layout();
}

void SelectScene::setStages() {
    const StageStatusRule::Statuses statuses = StageStatusRule::statusesFromProgress(mode);
    auto menu = pe::Menu::create();
    float gap = 0.0f;
    std::vector<pe::MenuItem*> buttons;
    int next = -1;      // the first open stage not cleared yet
    int lastOpen = -1;  // else the last open one
    auto practice = pe::Menu::create();
    const bool japanese = CommonFunction::isJapanese();
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const int status = statuses[stage - 1];
        // The menu item takes ownership of a picture for each state, so the same stage is drawn
        // three times, twice with the dark layer.
        auto normal = SelectItemSprite::create(stage, status);
        gap = normal->getContentSize().height;
        auto pressed = SelectItemSprite::create(stage, status);
        pressed->dark();
        auto disabled = SelectItemSprite::create(stage, status);
        disabled->dark();
        auto item =
            pe::MenuItemSprite::create(std::move(normal), std::move(pressed), std::move(disabled),
                                       [this](pe::MenuItem* sender) { stageTouched(sender); });
        // An unlockable stage stays enabled although it is not open: its press has to reach
        // stageTouched(), which shows the lock overlay.
        item->setEnabled(status != SelectItemSprite::kStatusLocked);
        // Taken before the push, and not derived from the stage number, because practice buttons
        // share this list. If stage 1 has one, stage 1 is index 0, its practice button index 1 and
        // stage 2 index 2.
        const int index = static_cast<int>(buttons.size());
        buttons.push_back(menu->addItem(std::move(item), stage, stage));
        const bool open =
            status == SelectItemSprite::kStatusOpen || status == SelectItemSprite::kStatusCleared;
        // The test for a negative value keeps the first match; lastOpen below is overwritten each
        // time and so ends at the last one.
        if (status == SelectItemSprite::kStatusOpen && next < 0) {
            next = index;
        }
        if (open) {
            lastOpen = index;
        }
        if (open && hasPractice(mode, stage)) {
            // Pushed right after its stage button, so the focus list runs stage, practice, next
            // stage. The stage number is captured by value because the loop variable is gone when
            // the button is pressed.
            buttons.push_back(practice->addItem(
                TextButton::create(japanese ? kPracticeJapanese : kPracticeEnglish, kPracticeWidth,
                                   kPracticeHeight,
                                   [this, stage](pe::MenuItem*) { practiceTouched(stage); }),
                stage, stage));
        }
    }
    // With stages 1 and 2 cleared and 3 open, the focus defaults to stage 3; with every stage
    // cleared, to the last one. The list holds plain pointers to items the two menus own.
    focus_.setButtons(std::move(buttons), next >= 0 ? next : lastOpen);
    // The padding equals one button's height: with buttons 30 high, the centres of neighbouring
    // rows are 60 apart.
    menu->alignItemsVerticallyWithPadding(gap);
    addChild(std::move(menu), kStageMenuTag, kStageMenuTag);
    // An empty menu is simply dropped here. The focus list then has no pointer into it, since an
    // entry was added only together with an item.
    if (!practice->getChildren().empty()) {
        addChild(std::move(practice), kPracticeMenuTag, kPracticeMenuTag);  // placed by layout()
    }
}

void SelectScene::setParts() {
    auto home =
        pe::MenuItemSprite::create(pe::Sprite::createWithSpriteFrameName("select_icon_home.png"));
    // Kept because `home` is moved into the menu below, while the callback still needs the item.
    // The menu owns both the item and its callback.
    pe::MenuItemSprite* item = home.get();
    home->setCallback([this, item](pe::MenuItem*) {
        if (isLeaving) {
            return;
        }
        // The screen counts as leaving from the press on, although homeTouched() follows only
        // after the bounce of 0.1 + 0.025 + 0.05 = 0.175 s. Without this, a stage could be started
        // in between.
        beginLeaving();
        item->setEnabled(false);
        item->runAction(pe::sequence(pe::scaleTo(0.1f, 1.2f), pe::delay(0.025f),
                                     pe::scaleTo(0.05f, 1.0f),
                                     pe::call([this, item] { homeTouched(item); })));
    });
    auto menu = pe::Menu::create();
    menu->addItem(std::move(home), kHomeItemTag, kHomeItemTag);
    addChild(std::move(menu), kHomeMenuTag, kHomeMenuTag);
}

void SelectScene::setKeys() {
    auto keys = pe::KeyboardListener::create();
    keys->onKeyPressed = [this](pe::KeyCode key) {
        if (KeyRoles::isBack(key)) {
            if (pe::Menu* home = getHomeMenu()) {
                // Activating the item gives the back key the same bounce and the same guards as a
                // press on the home button.
                if (auto* item = home->getChildByTag<pe::MenuItem>(kHomeItemTag);
                    MenuFocus::canPress(item)) {
                    item->activate();
                }
            }
            // The back key ends here even when home cannot be pressed, so it is not passed on to
            // the focus.
            return;
        }
        focus_.handleKey(key);
    };
    addEventListener(std::move(keys));
}

void SelectScene::onEnter() {
    pe::Layer::onEnter();
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdHidden);
}

void SelectScene::onEnterTransitionDidFinish() {
    pe::Layer::onEnterTransitionDidFinish();
    // The title's music carries on when it is already playing.
    SoundManager::getInstance()->startBgm(kSceneTagTitle);
}

void SelectScene::onExitTransitionDidStart() {
    // Covers a scene change that did not start with a press on this screen; after a press it
    // repeats what is already done.
    beginLeaving();
    unscheduleAllCallbacks();
    if (pe::Menu* home = getHomeMenu()) {
        if (pe::Node* item = home->getChildByTag(kHomeItemTag)) {
            // The bounce ends in a call to homeTouched(). Stopping it keeps that call from asking
            // for the title screen when another change is already under way.
            item->stopAllActions();
        }
    }
    pe::Layer::onExitTransitionDidStart();
}

void SelectScene::onExit() {
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdHidden);
    pe::Layer::onExit();
}

// May be called repeatedly, as it only sets a flag and disables menus. Nothing here takes it back,
// so call it only when the screen is to be replaced. The practice menu may be absent, hence the
// tests.
void SelectScene::beginLeaving() {
    isLeaving = true;
    if (pe::Menu* stages = getStageMenu()) {
        stages->setEnabled(false);
    }
    if (pe::Menu* home = getHomeMenu()) {
        home->setEnabled(false);
    }
    if (pe::Menu* practice = getPracticeMenu()) {
        practice->setEnabled(false);
    }
}

void SelectScene::stageTouched(pe::MenuItem* sender) {
    if (isLeaving || sender == nullptr) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    // The tag is the stage number given in setStages(). It is stored because startGame() takes no
    // argument and may be called later than this press.
    selectedStage = sender->getTag();
    // This branch returns before beginLeaving(), so the menus stay usable behind and after the
    // lock overlay.
    if (!PrivateUserDefault::getStageUnlocked(mode, selectedStage)) {
        lockedStageTouched(selectedStage);
        return;
    }
    beginLeaving();
    SoundManager::getInstance()->stopBgm();
    sender->setEnabled(false);
    if (SelectLayer* layer = getSelectLayer()) {
        layer->pause();
    }
    // In Japanese the loading overlay goes up with this screen as its delegate, and the method
    // returns without starting the run itself. If the overlay cannot be created, the run starts at
    // once, as in other languages.
    if (CommonFunction::isJapanese()) {
        if (auto loading = LoadingLayer::createWithDelegate(this)) {
            addChild(std::move(loading), kLoadingTag, kLoadingTag);
            return;
        }
    }
    startGame();
}

// Does not test isLeaving: the home button's callback has already set it before the bounce that
// ends here.
void SelectScene::homeTouched(pe::MenuItem*) {
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    replaceWith(TitleScene::scene());
}

void SelectScene::lockedStageTouched(int stage) {
    // The tag doubles as the record of an open overlay, so a second press does not stack another
    // one on top.
    if (getChildByTag(kLockTag) != nullptr) {
        return;
    }
    if (auto lock = LockLayer::createWithDelegate(this, stage)) {
        addChild(std::move(lock), kLockTag, kLockTag);
    }
}

void SelectScene::startGame() {
    if (isGameRequested) {
        return;  // one run per screen, however the start arrives
    }
    isGameRequested = true;
    // Needed for a start that did not come through stageTouched(); after a stage press it changes
    // nothing.
    beginLeaving();
    replaceWith(createGameScene(selectedStage, 0));
}

// A stage offers practice once it has a best record, a practice area or at least one fall mark.
// The two stored values are asked first, so the fall map is loaded only when neither settles it. A
// store that lives in memory only has no marks to load, and the answer then rests on the two
// values.
bool SelectScene::hasPractice(int mode, int stage) {
    const int index = PrivateUserDefault::stageIndex(mode, stage);
    if (PrivateUserDefault::getBestRecord(index) > 0 ||
        PrivateUserDefault::getPracticeArea(index) > 0) {
        return true;
    }
    SettingsStore& store = SettingsStore::getInstance();
    return !store.isMemoryOnly() && FallMap::load(store.getDataFolder(), stage, mode).largest() > 0;
}

void SelectScene::practiceTouched(int stage) {
    if (isLeaving || getChildByTag(kPracticeTag) != nullptr) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    SettingsStore& store = SettingsStore::getInstance();
    // Follows the same rule as hasPractice(): with a store in memory only, the overlay gets an
    // empty map instead of a loaded one.
    FallMap falls =
        store.isMemoryOnly() ? FallMap() : FallMap::load(store.getDataFolder(), stage, mode);
    addChild(
        PracticeLayer::create(this, stage, mode, PracticeBorders::courseFromProgress(stage, mode),
                              std::move(falls)),
        kPracticeTag, kPracticeTag);
}

void SelectScene::practiceChosen(int stage, int area) {
    // isGameRequested is tested and then set here as in startGame(), so whichever of the two comes
    // first wins and the other does nothing.
    if (isLeaving || isGameRequested) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    selectedStage = stage;
    isGameRequested = true;
    beginLeaving();
    SoundManager::getInstance()->stopBgm();
    if (SelectLayer* layer = getSelectLayer()) {
        layer->pause();
    }
    // The game screen picks the request up while it is being built, so the request has to stand
    // before createGameScene(). It is cancelled straight after, because one left standing could be
    // taken by a later normal run.
    PracticeSession::request();
    std::unique_ptr<pe::Scene> game = createGameScene(stage, area);
    PracticeSession::cancel();  // taken by the game screen, unless it could not be built
    replaceWith(std::move(game));
}

void SelectScene::unlockTouched(int stage) {
    // A repeated report finds the stage unlocked and stops here, so the screen is reloaded once
    // only.
    if (PrivateUserDefault::getStageUnlocked(mode, stage)) {
        return;
    }
    // Stored before the reload, because the new screen works out its buttons from the stored
    // progress.
    PrivateUserDefault::setStageUnlocked(mode, stage, true);
    removeChildByTag(kLockTag);
    reloadScene();
}

// Replaces the whole screen instead of changing one button, so that statuses, practice buttons and
// the default focus are all worked out afresh for the same mode.
void SelectScene::reloadScene() {
    beginLeaving();
    replaceWith(createSelectScene());
}

std::unique_ptr<pe::Scene> SelectScene::createGameScene(int stage, int area) {
    return GameScene::createScene(mode, stage, false, area);
}

std::unique_ptr<pe::Scene> SelectScene::createSelectScene() {
    return createScene(mode);
}

bool SelectScene::replaceWith(std::unique_ptr<pe::Scene> next) {
    // Callers pass on what a create function returned without testing it, so a null scene is
    // caught here: it is logged and the current scene stays.
    if (!next) {
        platformLogError("%s", "the next screen could not be built");
        return false;
    }
    pe::Director::getInstance().replaceScene(
        pe::TransitionFade::create(kFadeSeconds, std::move(next)));
    return true;
}

SelectLayer* SelectScene::getSelectLayer() const {
    return getChildByTag<SelectLayer>(kSelectLayerTag);
}

pe::Menu* SelectScene::getStageMenu() const {
    return getChildByTag<pe::Menu>(kStageMenuTag);
}

pe::Menu* SelectScene::getHomeMenu() const {
    return getChildByTag<pe::Menu>(kHomeMenuTag);
}

// Gives nullptr when no stage has anything to practise, since setStages() adds this menu only with
// at least one button in it. Callers have to test the result.
pe::Menu* SelectScene::getPracticeMenu() const {
    return getChildByTag<pe::Menu>(kPracticeMenuTag);
}
