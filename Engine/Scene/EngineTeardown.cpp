/*
 * Tears down in dependency order: the scene exits while caches and renderer are still there, and
 * the caches are emptied before the renderer they drew with is dropped.
 */
#include "Engine/Scene/EngineTeardown.h"

#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/BitmapFont.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"

namespace pe {

void tearDownEngine() {
    Director& d = Director::getInstance();
    d.reset();
    d.setAfterDrawHook({});
    d.setBeforeUpdateHook({});
    SpriteFrameCache::getInstance().removeAll();
    BitmapFont::purgeCache();
    TextureCache::getInstance().removeAllTextures();
    d.setRenderer(nullptr);
    AudioEngine::install(nullptr);
}

}  // namespace pe
