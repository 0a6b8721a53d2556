/*
 * Sets up a full engine around an empty scene for each test, then drives it with simulated time
 * and touches. The helpers reach the engine through its singletons, so they work only between
 * SetUp and TearDown. Those singletons outlive the fixture while using its renderer and random
 * generator, so TearDown must detach them before the members go away.
 */
#include "tests/support/GameSceneTest.h"

#include "Classes/Common/CommonFunction.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/EngineTeardown.h"
#include "Engine/Scene/SpriteFrameCache.h"

namespace game::test {

void GameSceneTest::SetUp() {
    // Clears what an earlier test in the same process may have left in the engine's singletons.
    pe::tearDownEngine();
    renderer_ = std::make_unique<pe::NullRenderer>(frameWidth_, frameHeight_);
    pe::Director& d = pe::Director::getInstance();
    d.setDesignResolutionSize(320, 480);
    d.setRenderer(renderer_.get());
    d.setFrameSize(frameWidth_, frameHeight_);
    FileUtils& files = FileUtils::getInstance();
    files.setResourceRoot(PLOVANTIS_TEST_RESOURCES);
    files.setSearchPaths({"data", "fonts", "images", "sounds"});
    files.setWritablePath(data_.str());
    SettingsStore::getInstance().setMemoryOnly(false);
    SettingsStore::getInstance().setDataFolder(data_.str());
    pe::AudioEngine::install(std::make_unique<pe::SilentAudio>());
    SoundManager::getInstance()->reset();
    // The lambda keeps `this`, so TearDown has to replace it before the fixture is destroyed.
    CommonFunction::setRandomSource([this] { return static_cast<std::uint32_t>(random_()); });
    app_.setCurrentLanguage(pe::LanguageType::English);
    auto scene = pe::Scene::create();
    // Taken before the move below empties `scene`. The director then owns the scene, and scene_ is
    // only a borrowed pointer.
    scene_ = scene.get();
    d.runWithScene(std::move(scene));
    // Last, so that the counters leave out the work of the set-up itself.
    pe::EngineStats::get().reset();
}

void GameSceneTest::TearDown() {
    // The engine goes first, because the director was given a raw pointer to the renderer that the
    // next line destroys.
    pe::tearDownEngine();
    renderer_.reset();
    CommonFunction::setRandomSource({});
    SoundManager::getInstance()->reset();
    SettingsStore::getInstance().setMemoryOnly(true);
}

void GameSceneTest::setJapanese(bool on) {
    app_.setCurrentLanguage(on ? pe::LanguageType::Japanese : pe::LanguageType::English);
}

void GameSceneTest::run(float seconds, float frameTime) {
    pe::Director::getInstance().advance(seconds, frameTime);
}

void GameSceneTest::loadSheet(const std::string& plist) {
    pe::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
}

namespace {
void dispatch(pe::TouchPhase phase, const Point2D& at, int id) {
    pe::Touch touch;
    touch.id = id;
    // Each event stands alone: previous and start locations equal the current one, so a Moved
    // touch carries no distance from the touchDown before it.
    touch.location = touch.previousLocation = touch.startLocation = at;
    pe::Director::getInstance().getEventDispatcher().dispatchTouches(phase, {touch});
}
}  // namespace

void GameSceneTest::touchDown(const Point2D& at, int id) {
    dispatch(pe::TouchPhase::Began, at, id);
}
void GameSceneTest::touchMove(const Point2D& at, int id) {
    dispatch(pe::TouchPhase::Moved, at, id);
}
void GameSceneTest::touchUp(const Point2D& at, int id) {
    dispatch(pe::TouchPhase::Ended, at, id);
}

pe::SilentAudio& GameSceneTest::audio() {
    // The unchecked cast relies on SetUp having installed a SilentAudio.
    return static_cast<pe::SilentAudio&>(pe::AudioEngine::get());
}

int GameSceneTest::effectCount(const std::string& name) {
    int n = 0;
    for (const std::string& e : audio().effects) {
        n += e == name ? 1 : 0;
    }
    return n;
}

}  // namespace game::test
