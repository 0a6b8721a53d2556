/*
 * Connects the screens to the engine's audio, sprite-frame cache and application object. Sound
 * requests read the saved sound switch at the moment of the call, and only stopping the music
 * ignores it. Animations are built in steps: frameName gives the names createAnimation looks up,
 * and createAnimate wraps the result in an action. Random numbers come from a replaceable source,
 * or from a local generator while that source is empty.
 */
#include "Classes/Common/CommonFunction.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "Classes/Common/PrivateUserDefault.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/SpriteFrameCache.h"

namespace {

// Starts empty. Returned by reference so that setRandomSource can assign it and getRandomInt can
// test it.
std::function<std::uint32_t()>& randomSource() {
    static std::function<std::uint32_t()> source;
    return source;
}

std::uint32_t platformRandom() {
    // Seeded once from the OS; good enough for scenery and prompts, never used by the run.
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<std::uint32_t>(generator());
}

}  // namespace

unsigned CommonFunction::myEffectPlayWithFile(const std::string& name) {
    if (!PrivateUserDefault::getSound()) {
        return 0;
    }
    return pe::AudioEngine::get().playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void CommonFunction::myBackgroundMusicPlayWithFile(const std::string& name, bool loop) {
    // An empty name stops here, so music already playing goes on.
    if (!PrivateUserDefault::getSound() || name.empty()) {
        return;
    }
    pe::AudioEngine::get().playBackgroundMusic(name, loop);
}

void CommonFunction::stopBackPlayMusic() {
    pe::AudioEngine::get().stopBackgroundMusic();
}

void CommonFunction::pauseBackPlayMusic() {
    if (PrivateUserDefault::getSound()) {
        pe::AudioEngine::get().pauseBackgroundMusic();
    }
}

void CommonFunction::resumeBackPlayMusic() {
    // Music paused before the switch was turned off stays paused.
    if (PrivateUserDefault::getSound()) {
        pe::AudioEngine::get().resumeBackgroundMusic();
    }
}

std::string CommonFunction::frameName(const std::string& nameTemplate, int n) {
    // The template is the game's own constant with one %d; build it without handing it to
    // printf as a format, so a stray conversion in a name cannot read garbage.
    const std::size_t at = nameTemplate.find("%d");
    if (at == std::string::npos) {
        return nameTemplate;
    }
    // Skips the two characters of %d: "main_char_walk_%d.png" with n = 3 gives
    // "main_char_walk_3.png".
    return nameTemplate.substr(0, at) + std::to_string(n) + nameTemplate.substr(at + 2);
}

std::shared_ptr<const pe::Animation> CommonFunction::createAnimation(
    const std::string& nameTemplate, int from, int to, float delay) {
    auto animation = std::make_shared<pe::Animation>();
    animation->delayPerUnit = delay;
    const int step = to < from ? -1 : 1;
    pe::SpriteFrameCache& cache = pe::SpriteFrameCache::getInstance();
    // The end test comes after the lookup, so both ends are included: 3 to 1 looks up 3, 2, 1, and
    // equal ends give one frame.
    for (int n = from;; n += step) {
        if (auto frame = cache.getSpriteFrameByName(frameName(nameTemplate, n))) {
            animation->frames.push_back(std::move(frame));
        }
        if (n == to) {
            break;
        }
    }
    return animation;
}

std::unique_ptr<pe::TweenAction> CommonFunction::createAnimate(const std::string& nameTemplate,
                                                               int from, int to, float delay) {
    return pe::animate(createAnimation(nameTemplate, from, to, delay));
}

int CommonFunction::getRandomInt(int low, int high) {
    if (low >= high) {
        return low;
    }
    const std::uint32_t r = randomSource() ? randomSource()() : platformRandom();
    // Subtracted in 64 bits because high - low can overflow an int. The check above keeps the span
    // above zero, so the modulo is defined. With low 2, high 5 and r = 10, the span is 3 and the
    // result 2 + 1 = 3.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(r % span));
}

void CommonFunction::setRandomSource(std::function<std::uint32_t()> source) {
    randomSource() = std::move(source);
}

bool CommonFunction::isJapanese() {
    const pe::Application* app = pe::Application::getInstance();
    return app != nullptr && app->getCurrentLanguage() == pe::LanguageType::Japanese;
}

std::unique_ptr<pe::Scene> CommonFunction::createSceneWith(std::unique_ptr<pe::Node> screen,
                                                           int tag) {
    if (!screen) {
        return nullptr;
    }
    auto scene = pe::Scene::create();
    // AppDelegate finds the running game or ending by this tag.
    scene->addChild(std::move(screen), tag, tag);
    return scene;
}
