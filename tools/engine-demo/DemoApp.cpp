/*
 * Sets up the director, generates the demo's art on disk, loads it and starts the first scene.
 * Later background and foreground events stop and restart animation and music as a pair.
 */
#include "DemoApp.h"

#include "DemoAssets.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "FirstDemoScene.h"

bool DemoApp::applicationDidFinishLaunching() {
    pe::Director& d = pe::Director::getInstance();
    d.setDesignResolutionSize(320, 480);
    d.setContentScaleFactor(2.0f);
    d.setAnimationInterval(1.0 / 120.0);
    // The files must exist before the sheet is loaded below, and the search path must be added
    // before it is asked for by bare name.
    if (!DemoAssets::write(assetFolder_, kLatinFont)) {
        return false;
    }
    FileUtils::getInstance().addSearchPath(assetFolder_);
    // Returning here keeps the scene from starting without its sprite frames.
    if (!pe::SpriteFrameCache::getInstance().addSpriteFramesWithFile("demo_sheet.plist")) {
        return false;
    }
    platformLog("demo: language %s", getCurrentLanguageCode().c_str());
    d.runWithScene(FirstDemoScene::create());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    pe::Director::getInstance().stopAnimation();
    pe::AudioEngine::get().pauseBackgroundMusic();
}

void DemoApp::applicationWillEnterForeground() {
    pe::Director::getInstance().startAnimation();
    pe::AudioEngine::get().resumeBackgroundMusic();
}
