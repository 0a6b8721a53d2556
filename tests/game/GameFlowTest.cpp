/*
 * Drives the launched game frame by frame for the flow tests and reads back what it shows, saves
 * and asks of the platform. Control goes through step(): the scripted input first, then one
 * director frame, then the optional hook; the waiting helpers are loops over it. Lookups start
 * from the running screen and yield null when it is another one, which tapNode turns into a test
 * failure. A test calls launch() before anything that steps or taps, and TearDown() undoes the
 * shared state that SetUp() recorded or replaced.
 */
#include "tests/game/GameFlowTest.h"

#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/LockLayer.h"
#include "Classes/Scenes/RewardLayer.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineTeardown.h"
#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/support/RunningScreen.h"
#include "tests/support/ScriptedVideoAdUtil.h"
#include "tests/support/StoredReplay.h"

namespace game::test {

void GameFlowTest::SetUp() {
    GameSceneTest::SetUp();
    // Remembered before a test can install another provider, so that TearDown() can put this one
    // back.
    sharedBefore_ = VideoAdUtil::peekInstance();
    AdInterstitialUtil::setClock(&AdInterstitialUtil::engineClockSeconds);
}

void GameFlowTest::TearDown() {
    // The input goes first, so no script outlives the screens it plays on. The engine is torn down
    // next, and the base fixture comes last because the steps before it still run on top of it.
    input_.reset();
    pe::tearDownEngine();  // the screens go while the application object still answers
    app_.reset();
    ScriptedVideoAdUtil::restoreShared(sharedBefore_);
    AdInterstitialUtil::setClock({});
    GameSceneTest::TearDown();
}

void GameFlowTest::launch(bool japanese) {
    // The director is a singleton shared by the tests in this process, so it is reset before the
    // new application object sets itself up on it.
    pe::Director::getInstance().reset();
    app_ = std::make_unique<AppDelegate>();
    app_->setCurrentLanguage(japanese ? pe::LanguageType::Japanese : pe::LanguageType::English);
    // A fatal failure here leaves launch() only; the calling test runs on unless it checks for
    // itself, for example by asserting that title() is not null.
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    step();
}

void GameFlowTest::step() {
    if (input_) {
        input_->beforeFrame(0.0);  // the run's clock: the argument is not used
    }
    pe::Director::getInstance().mainLoop(kFrame);
    // Runs after the frame, so the hook sees the state that frame produced. It may be unset, and a
    // test can clear it midway.
    if (afterStep_) {
        afterStep_();
    }
}

void GameFlowTest::frames(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one to float
    // error. At 120 frames a second, 0.2 s gives 24 frames and 0.45 s gives 54.
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) {
        step();
    }
}

bool GameFlowTest::waitFor(const std::function<bool()>& done, float seconds) {
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) {
        if (done()) {
            return true;
        }
        step();
    }
    // One more check after the last frame, so a condition that this frame fulfils still counts.
    // With 0.5 s that makes up to 60 frames and 61 checks; with 0 s it is a single check and no
    // frame.
    return done();
}

bool GameFlowTest::inTransition() {
    return pe::Director::getInstance().isInTransition();
}

int GameFlowTest::screenTag() {
    return runningScreenTag();
}

namespace {
// Null passes straight through, so lookups can be nested without checks between them: if the title
// is not running, titleItem() asks for a child of null twice and returns null.
pe::Node* child(pe::Node* parent, int tag) {
    return parent != nullptr ? parent->getChildByTag(tag) : nullptr;
}
}  // namespace

TitleScene* GameFlowTest::title() {
    return runningScreen<TitleScene>(kSceneTagTitle);
}
SelectScene* GameFlowTest::select() {
    return runningScreen<SelectScene>(kSceneTagSelect);
}
GameScene* GameFlowTest::game() {
    return runningScreen<GameScene>(kSceneTagGame);
}
EndingScene* GameFlowTest::ending() {
    return runningScreen<EndingScene>(kSceneTagEnding);
}
DataManager* GameFlowTest::run() {
    // The result is looked up afresh through screen and layer on each call, so it follows a change
    // of screen; a pointer kept from an earlier call would not.
    GameScene* screen = game();
    GameLayer* layer = screen != nullptr ? screen->getGameLayer() : nullptr;
    return layer != nullptr ? layer->getManager() : nullptr;
}

pe::Node* GameFlowTest::titleItem(int menuTag, int itemTag) {
    return child(child(title(), menuTag), itemTag);
}
pe::Node* GameFlowTest::stageButton(int stage) {
    return child(child(select(), SelectScene::kStageMenuTag), stage);
}
pe::Node* GameFlowTest::homeButton() {
    return child(child(select(), SelectScene::kHomeMenuTag), SelectScene::kHomeItemTag);
}
pe::Node* GameFlowTest::endingItem(int itemTag) {
    return child(child(ending(), EndingScene::kMenuTag), itemTag);
}
pe::Node* GameFlowTest::offerButton(bool restart) {
    pe::Node* frame = child(child(ending(), EndingScene::kRewardTag), RewardLayer::kFrameTag);
    pe::Node* menu =
        child(frame, restart ? RewardLayer::kRestartMenuTag : RewardLayer::kCancelMenuTag);
    // The offer's buttons are taken by position, the first child of their menu, and not by tag as
    // in the lock popup. The emptiness check must come before front().
    return menu != nullptr && !menu->getChildren().empty() ? menu->getChildren().front().get()
                                                           : nullptr;
}
pe::Node* GameFlowTest::lockButton(bool unlock) {
    pe::Node* frame = child(child(select(), SelectScene::kLockTag), LockLayer::kFrameTag);
    return child(child(frame, LockLayer::kMenuTag),
                 unlock ? LockLayer::kUnlockItemTag : LockLayer::kCloseItemTag);
}

Point2D GameFlowTest::centreOf(const pe::Node* node) {
    return game::test::centreOf(node);
}

void GameFlowTest::tapNode(const pe::Node* node) {
    // The fatal assertion returns before centreOf() can see the null node. It ends this function
    // only, so a caller goes on without the tap having happened.
    ASSERT_NE(node, nullptr);
    tap(centreOf(node));
}

void GameFlowTest::tapScreen() {
    const Size2D size = pe::Director::getInstance().getVisibleSize();
    tap(Point2D(size.width / 2.0f, size.height / 2.0f));
}

TouchScript GameFlowTest::replay(int stage, int mode) {
    return storedReplay(stage, mode);
}

void GameFlowTest::playScript(TouchScript script) {
    // Assigning destroys any earlier script, so two never play at once. Events are timed by the
    // run's clock and not by frames since this call, which lets a script be installed before the
    // run begins.
    input_ = std::make_unique<ScriptedInput>(std::move(script), ScriptedInput::Clock::Run);
}

void GameFlowTest::stopScript() {
    input_.reset();
}

void GameFlowTest::failPastTheFirstBorder(int stage, int mode) {
    GameScene* screen = game();
    ASSERT_NE(screen, nullptr);
    // Installed before the tap that starts the run, so the first presses are not missed.
    playScript(replay(stage, mode));
    tapScreen();
    ASSERT_TRUE(waitFor([screen] { return screen->getIsGameStart(); }, 1.0f));
    ASSERT_TRUE(waitFor(
        [] { return RewardManager::getInstance()->getArea() >= 1 && !run()->getIsInMovie(); },
        60.0f));
    stopScript();
    // A script dropped in the middle of a press never sends its own release, so the key is let go
    // here. Otherwise it could stay held for the rest of the fall.
    pe::Director::getInstance().getEventDispatcher().dispatchKey(pe::KeyCode::Space, false);
    ASSERT_TRUE(waitFor([screen] { return screen->getIsGameOver(); }, 60.0f));
    // Checked before waiting for the ending, while the pointer to the game screen is still in use;
    // after the change of screen it must not be read.
    ASSERT_FALSE(screen->getIsCleared());
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 3.0f));
}

bool GameFlowTest::playRun(TouchScript script, float seconds) {
    if (!waitFor([] { return game() != nullptr; }, 3.0f)) {
        ADD_FAILURE() << "no game screen";
        return false;
    }
    GameScene* screen = game();
    // The overlay must be up and the run not yet started, or the tap below would land on something
    // else and the script would join a run already under way.
    if (screen->getChildByTag(GameScene::kHelpLayerTag) == nullptr || screen->getIsGameStart()) {
        ADD_FAILURE() << "the run did not wait for its help overlay";
        return false;
    }
    playScript(std::move(script));
    tapScreen();
    if (!waitFor([screen] { return screen->getIsGameStart(); }, 1.0f)) {
        ADD_FAILURE() << "the help overlay did not start the run";
        return false;
    }
    const bool over = waitFor([screen] { return screen->getIsGameOver(); }, seconds);
    // Stopped on a timeout too, so the script cannot press keys on the next screen.
    stopScript();
    EXPECT_TRUE(over) << "the run did not end";
    return over;
}

SettingsFile::Items GameFlowTest::savedItems() const {
    // Read from disk on each call, so it shows what was really written and not values still held
    // in memory. A file that cannot be read counts as having no items.
    const auto text = FileUtils::readWholeFile(dataFolder() + "/" + SettingsFile::kFileName);
    return text ? SettingsFile::parse(*text).items : SettingsFile::Items{};
}

int GameFlowTest::savedInt(const std::string& item, int otherwise) const {
    const auto items = savedItems();
    const auto it = items.find(PrivateUserDefault::getKeyName(item));
    // An item stored with another type is treated like a missing one, which also keeps std::get
    // from throwing.
    return it != items.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                        : otherwise;
}

bool GameFlowTest::savedBool(const std::string& item, bool otherwise) const {
    const auto items = savedItems();
    const auto it = items.find(PrivateUserDefault::getKeyName(item));
    return it != items.end() && std::holds_alternative<bool>(it->second)
               ? std::get<bool>(it->second)
               : otherwise;
}

int GameFlowTest::calls(const std::string& call) const {
    int n = 0;
    for (const std::string& c : native_.calls) {
        n += c == call ? 1 : 0;
    }
    return n;
}

const pe::Node* GameFlowTest::findFrame(const pe::Node* node, const std::string& frame) {
    // A hidden node ends the search for its whole subtree, since its children are not drawn even
    // if their own flag says visible.
    if (node == nullptr || !node->isVisible()) {
        return nullptr;
    }
    pe::SpriteFrameCache& cache = pe::SpriteFrameCache::getInstance();
    if (const auto* sprite = dynamic_cast<const pe::Sprite*>(node)) {
        // Frames are compared by identity with the cached one, not by name. The cache is asked
        // whether it has the frame before it is fetched, so an unloaded name simply does not
        // match.
        if (cache.hasSpriteFrame(frame) && sprite->getSpriteFrame() != nullptr &&
            sprite->getSpriteFrame() == cache.getSpriteFrameByName(frame)) {
            return node;
        }
    }
    // Depth first, with the node itself tested before its children; the first match ends the
    // search.
    for (const auto& c : node->getChildren()) {
        if (const pe::Node* found = findFrame(c.get(), frame)) {
            return found;
        }
    }
    return nullptr;
}

bool GameFlowTest::showsFrame(const pe::Node* node, const std::string& frame) {
    return findFrame(node, frame) != nullptr;
}

int GameFlowTest::missingFrames() const {
    return log_.count("no loaded sprite sheet has the frame");
}

}  // namespace game::test
