#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Game/Layers/Player/PlayerDelegate.h"
#include "Classes/Game/Layers/Player/PlayerSprite.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/support/GameSceneTest.h"

namespace game::test {

// What the sprite reported, when and where it stood then.
struct PlayerReport {
    enum class Kind { Switching, Ending };
    Kind kind;
    int status;
    int frame;  // 1-based index of the display frame the report came in
    Point2D position;
    bool visible;
};

class RecordingPlayerDelegate : public PlayerDelegate {
  public:
    void reportSwitchingMovieAnimationDone(int status) override {
        record(PlayerReport::Kind::Switching, status);
    }
    void reportEndingMovieAnimationDone(int status) override {
        record(PlayerReport::Kind::Ending, status);
    }

    std::vector<PlayerReport> reports;
    PlayerSprite* sprite = nullptr;
    const int* currentFrame = nullptr;
    // Called after each report is recorded (a chained next motion, as the run does).
    std::function<void(const PlayerReport&)> onReport;

  private:
    void record(PlayerReport::Kind kind, int status) {
        reports.push_back({kind, status, currentFrame ? *currentFrame : 0,
                           sprite ? sprite->getPosition() : Point2D(),
                           sprite ? sprite->isVisible() : false});
        if (onReport) {
            onReport(reports.back());
        }
    }
};

// The runner's sprite in a running scene with the game sheet loaded, at (53, 190) as the game
// layer places it, reporting to a recorder. Frames are counted so reports carry their frame.
class PlayerSpriteTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
        auto made = PlayerSprite::create();
        ASSERT_NE(made, nullptr);
        made->setAnchorPoint(Point2D(0.5f, 0.0f));
        made->setPosition(kStart);
        sprite = scene()->addChild(std::move(made), 3, 3);
        recorder.sprite = sprite;
        recorder.currentFrame = &frames;
        sprite->setDelegate(&recorder);
    }

    // One display frame of `frameTime`, counted.
    void step(float frameTime = 1.0f / 60.0f) {
        ++frames;
        frame(frameTime);
    }
    void steps(int n, float frameTime = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            step(frameTime);
        }
    }

    static std::shared_ptr<pe::SpriteFrame> frameNamed(const std::string& name) {
        return pe::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    bool shows(const std::string& name) const {
        return sprite->getSpriteFrame() != nullptr && sprite->getSpriteFrame() == frameNamed(name);
    }

    static constexpr Point2D kStart{53.0f, 190.0f};
    PlayerSprite* sprite = nullptr;
    RecordingPlayerDelegate recorder;
    int frames = 0;
};

}  // namespace game::test
