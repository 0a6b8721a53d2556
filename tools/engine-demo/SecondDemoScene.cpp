/*
 * Shows two titles, a status line and a row of five animated walkers, all built in the
 * constructor. onEnter notes the scheduler's time, and onEnterTransitionDidFinish writes it with
 * the current time into the status line. That order is needed, since the second call prints what
 * the first one stored.
 */
#include "SecondDemoScene.h"

#include <cstdio>

#include "DemoApp.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"

using namespace pe;

std::unique_ptr<SecondDemoScene> SecondDemoScene::create() {
    return std::make_unique<SecondDemoScene>();
}

SecondDemoScene::SecondDemoScene() {
    const Size2D size = Director::getInstance().getVisibleSize();
    addChild(LayerColor::create(Color4B(40, 30, 70, 255)), -1);
    Label* title = addChild(Label::createWithTTF("Second scene", DemoApp::kLatinFont, 24));
    title->setPosition(size.width / 2, size.height - 60);
    Label* ja = addChild(Label::createWithTTF("二つ目のシーン", DemoApp::kJapaneseFont, 18));
    ja->setPosition(size.width / 2, size.height - 95);
    ja->setColor(Rgb8(255, 220, 120));
    status_ = addChild(Label::createWithTTF("waiting for the fade", DemoApp::kLatinFont, 11));
    status_->setPosition(size.width / 2, size.height - 130);

    // One animation is shared by the five walkers; each gets its own action to play it.
    auto walk = std::make_shared<Animation>();
    for (int i = 1; i <= 4; ++i) {
        walk->frames.push_back(SpriteFrameCache::getInstance().getSpriteFrameByName(
            "demo_walk_" + std::to_string(i) + ".png"));
    }
    walk->delayPerUnit = 0.12f;
    for (int i = 0; i < 5; ++i) {
        Sprite* w = addChild(Sprite::createWithSpriteFrameName("demo_walk_1.png"));
        w->setScale(1.5f);
        w->setPosition(40.0f + 60.0f * static_cast<float>(i), 200.0f);
        // Green falls from 255 to 95 and blue rises from 120 to 240. A sixth walker would push
        // blue to 270, which wraps to 14 in a byte.
        w->setColor(Rgb8(255, static_cast<std::uint8_t>(255 - 40 * i),
                         static_cast<std::uint8_t>(120 + 30 * i)));
        w->runAction(repeatForever(animate(walk)));
        // Jump heights run from 12 to 36 and pauses from 0 to 0.4 s, so the loops last 0.5 to 0.9
        // s and the walkers drift out of step.
        w->runAction(
            repeatForever(sequence(jumpBy(0.5f, {0, 0}, 12.0f + 6.0f * static_cast<float>(i)),
                                   delay(0.1f * static_cast<float>(i)))));
    }
    Label* bitmap = addChild(Label::createWithBMFont("demo_font.fnt", "THE END 100%/100%"));
    bitmap->setScale(0.6f);
    bitmap->setPosition(size.width / 2, 120);
}

void SecondDemoScene::onEnter() {
    Scene::onEnter();
    enteredAt_ = Director::getInstance().getScheduler().getElapsedTime();
}

void SecondDemoScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    const double now = Director::getInstance().getScheduler().getElapsedTime();
    char text[96];
    // Both times come from the same scheduler clock, so their difference is the time between the
    // two callbacks.
    std::snprintf(text, sizeof text, "entered at %.2f s, transition finished at %.2f s", enteredAt_,
                  now);
    status_->setString(text);
}
