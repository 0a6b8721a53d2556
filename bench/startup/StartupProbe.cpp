/*
 * Runs the game once and times its start-up from inside the hook that the platform calls before a
 * frame. The hook is a state machine: a call first waits for the frames already drawn, reads the
 * clock, then lets the current phase store its figures, send the next tap and move on. Phases run
 * in one direction, from the title through its loading and idle frames to the select screen, the
 * fade and play. Their state lives in locals of run, captured by reference. A finished result can
 * be turned into one line of text and back, which works only while both directions keep the same
 * field order.
 */
#include "bench/startup/StartupProbe.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <vector>

#include "Classes/App/AppDelegate.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SpriteFrameCache.h"

namespace {

constexpr int kSettleFrames = 12;  // frames on the select screen before the stage tap

pe::Node* screenTagged(int tag) {
    pe::Director& director = pe::Director::getInstance();
    pe::Scene* running = director.getRunningScene();
    // During a transition no screen is found, so a phase that waits for its screen goes on waiting
    // until the fade is over.
    if (running == nullptr || director.isInTransition()) {
        return nullptr;
    }
    return running->getChildByTag(tag);
}

// Passes null on, so that nested lookups need no checks of their own: one missing node ends as
// false from tapCentre.
pe::Node* childOf(pe::Node* parent, int tag) {
    return parent != nullptr ? parent->getChildByTag(tag) : nullptr;
}

// A tap at the centre of `node` through the event dispatcher (the path of a click).
bool tapCentre(const pe::Node* node) {
    if (node == nullptr) {
        return false;
    }
    const Size2D size = node->getContentSize();
    // The point is in the node's own space before conversion: a 200 by 80 node is tapped at (100,
    // 40) of itself, wherever it stands on the screen.
    ScriptedInput::tap(node->convertToWorldSpace(Point2D(size.width / 2.0f, size.height / 2.0f)),
                       0);  // the mouse's finger
    return true;
}

// Waits for the GL work of the frames drawn so far: one pixel read back.
void readBack(pe::SdlPlatform& platform) {
    pe::Color4B pixel;
    // The colour is thrown away; the call matters for the wait it causes.
    platform.getRenderer()->readPixel(0, 0, pixel);
}

}  // namespace

std::int64_t StartupProbe::monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widened before the multiplication, so the product is computed in 64 bits: 3 s and 5 ns give
    // 3000000005.
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

StartupProbe::Result StartupProbe::run(const std::string& resources, const std::string& dataDir,
                                       bool sheetsAtLaunch) {
    setLogQuiet(true);
    pe::LaunchOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.frameTime = 1.0 / 120.0;
    options.resourceRoot = resources;
    options.dataDir = dataDir;
    options.language = pe::LanguageType::English;
    AdInterstitialUtil::setClock(&AdInterstitialUtil::engineClockSeconds);

    Result result;
    pe::SdlPlatform platform(options);
    if (!platform.start()) {
        // Still holds its defaults, so the caller sees ok as false and zero times.
        return result;
    }
    // Each frame here does its own one-pixel read; the headless renderer's read at present
    // would wait for the GPU a second time.
    platform.getRenderer()->setFinishEachFrame(false);
    AppLaunchOptions launch;
    launch.sheetsAtLaunch = sheetsAtLaunch;
    AppDelegate app(launch);
    enum class Phase { Title, TitleLoads, TitleIdle, ToSelect, Fade, Play, Done };
    int playFrames = 0;
    std::vector<std::int64_t> idleFrames;
    Phase phase = Phase::Title;
    int framesDrawn = 0;
    int selectFrames = 0;
    // Zero means that no hook call has finished yet, and so there is no frame to time.
    std::int64_t lastHookEnd = 0;
    platform.setBeforeFrame([&](double) {
        // Every frame is waited for, so each one's time holds its GL work (llvmpipe renders on
        // threads of its own and would otherwise carry work over into later frames).
        if (framesDrawn > 0) {
            readBack(platform);
        }
        // Must come after the read-back, or the frame's GL work would be missing from its time.
        const std::int64_t now = monotonicNs();
        // Counted from the end of the previous hook call, so work done inside the hook, such as a
        // tap and what it builds, is not part of any frame's time.
        const std::int64_t frameNs = lastHookEnd != 0 ? now - lastHookEnd : 0;  // the last frame
        pe::Director& director = pe::Director::getInstance();
        switch (phase) {
            case Phase::Title:
                // The launch ran the title; the first frame has drawn it once one frame ran.
                if (framesDrawn > 0 && screenTagged(kSceneTagTitle) != nullptr) {
                    result.titlePresentedNs = now;
                    phase = Phase::TitleLoads;
                }
                break;
            case Phase::TitleLoads:
                result.slowestTitleLoadFrameNs = std::max(result.slowestTitleLoadFrameNs, frameNs);
                // This frame is counted first, and both conditions must hold. If the sheets are
                // ready after 10 frames the phase still lasts 30; if they take 45, it lasts 45.
                if (++result.titleLoadFrames >= kTitleFrames &&
                    !pe::SpriteFrameCache::getInstance().hasPreloadedSheets()) {
                    // Idle timing starts with the next call, which keeps the last loading frame
                    // out of the median.
                    phase = Phase::TitleIdle;
                }
                break;
            case Phase::TitleIdle:
                idleFrames.push_back(frameNs);
                if (static_cast<int>(idleFrames.size()) >= kTitleFrames) {
                    result.titleTextureBytes = static_cast<std::int64_t>(
                        platform.getRenderer()->getResidentTextureBytes());
                    std::sort(idleFrames.begin(), idleFrames.end());
                    // With 30 sorted times this is index 15, the 16th smallest, the upper of the
                    // two middle values.
                    result.medianTitleFrameNs = idleFrames[idleFrames.size() / 2];
                    // The tap's result is not used. If no select screen follows, the next phase
                    // waits until the clock limit below ends the run with ok still false.
                    tapCentre(
                        childOf(childOf(screenTagged(kSceneTagTitle), TitleScene::kMainMenuTag),
                                TitleScene::kStartItemTag));
                    phase = Phase::ToSelect;
                }
                break;
            case Phase::ToSelect:
                // The count rises only on calls that find the select screen outside a transition,
                // so the fade's frames do not use up the settling time.
                if (screenTagged(kSceneTagSelect) != nullptr && ++selectFrames >= kSettleFrames) {
                    pe::Node* stage1 = childOf(
                        childOf(screenTagged(kSceneTagSelect), SelectScene::kStageMenuTag), 1);
                    // Taken after the stage's node has been looked up, so only the tap itself is
                    // timed.
                    const std::int64_t before = monotonicNs();
                    if (!tapCentre(stage1)) {
                        director.end();
                        return;
                    }
                    result.stageTapNs = monotonicNs() - before;
                    phase = Phase::Fade;
                }
                break;
            case Phase::Fade:
                // The frame that has just ended is judged by the director's state now, which is
                // why the first call outside the transition holds the first game frame's time.
                if (director.isInTransition()) {
                    result.slowestFadeFrameNs = std::max(result.slowestFadeFrameNs, frameNs);
                } else if (screenTagged(kSceneTagGame) != nullptr) {
                    // The frame that ended the fade drew the game screen alone.
                    result.firstGameFrameNs = frameNs;
                    // A tap anywhere takes the help away and starts the run.
                    const Size2D visible = director.getVisibleSize();
                    ScriptedInput::tap(Point2D(visible.width / 2.0f, visible.height / 2.0f), 0);
                    phase = Phase::Play;
                }
                break;
            case Phase::Play:
                if (++playFrames >= kPlayFrames) {
                    result.playTextureBytes = static_cast<std::int64_t>(
                        platform.getRenderer()->getResidentTextureBytes());
                    // No other statement in run sets this, so a run that ends early for whatever
                    // reason reports false.
                    result.ok = true;
                    phase = Phase::Done;
                    director.end();
                    return;
                }
                break;
            case Phase::Done:
                break;
        }
        // Measured on the platform's clock and not on monotonicNs, so the limit does not depend on
        // how slowly the machine draws.
        if (platform.getClock() > 60.0) {
            director.end();  // never got there
        }
        ++framesDrawn;
        // Has to stay the last step, so that the phase's own work falls before the next frame's
        // start.
        lastHookEnd = monotonicNs();
    });
    platform.run(app);
    return result;
}

std::string StartupProbe::format(const Result& r) {
    std::ostringstream out;
    out << (r.ok ? 1 : 0) << ' ' << r.titlePresentedNs << ' ' << r.stageTapNs << ' '
        << r.slowestFadeFrameNs << ' ' << r.firstGameFrameNs << ' ' << r.slowestTitleLoadFrameNs
        << ' ' << r.medianTitleFrameNs << ' ' << r.titleLoadFrames << ' ' << r.titleTextureBytes
        << ' ' << r.playTextureBytes;
    return out.str();
}

StartupProbe::Result StartupProbe::parse(const std::string& line) {
    Result r;
    std::istringstream in(line);
    int ok = 0;
    // Reading stops at the first field that fails, and ok is then left false. The line "1 500"
    // gives titlePresentedNs 500, zeros after it and ok false, although its first field is 1.
    if (in >> ok >> r.titlePresentedNs >> r.stageTapNs >> r.slowestFadeFrameNs >>
        r.firstGameFrameNs >> r.slowestTitleLoadFrameNs >> r.medianTitleFrameNs >>
        r.titleLoadFrames >> r.titleTextureBytes >> r.playTextureBytes) {
        r.ok = ok == 1;
    }
    return r;
}
