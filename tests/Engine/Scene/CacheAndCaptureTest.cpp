#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/Texture.h"
#include "Engine/Scene/TextureCache.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

// Screens load their sheet when made and remove it when destroyed, and the next screen of
// the same kind is made before the old one goes: the load count decides when frames go.
struct LoadSequence {
    std::string name;
    std::string ops;  // '+' load, '-' remove
    bool loadedAfter;
};

std::ostream& operator<<(std::ostream& os, const LoadSequence& c) {
    return os << c.name;
}

const LoadSequence kLoadSequences[] = {
    {"LoadThenRemove", "+-", false},           {"SecondLoadOutlivesFirstRemoval", "++-", true},
    {"TwoLoadsTwoRemovals", "++--", false},    {"ExtraRemovalIsNotCounted", "+--+", true},
    {"ExtraRemovalThenAPair", "+--+-", false},
};

class SpriteSheetLoads : public SceneTest, public ::testing::WithParamInterface<LoadSequence> {};

TEST_P(SpriteSheetLoads, FramesStayWhileALoadIsOutstanding) {
    writeAtlas("countedsheet", 32, 16, {{"counted_a.png", 0, 0, 8, 8, 255, 0, 0, 255}});
    auto& cache = SpriteFrameCache::getInstance();
    for (char op : GetParam().ops) {
        if (op == '+') {
            ASSERT_TRUE(cache.addSpriteFramesWithFile("countedsheet.plist"));
        } else {
            cache.removeSpriteFramesFromFile("countedsheet.plist");
        }
    }
    EXPECT_EQ(cache.isSheetLoaded("countedsheet.plist"), GetParam().loadedAfter);
    EXPECT_EQ(cache.hasSpriteFrame("counted_a.png"), GetParam().loadedAfter);
    // A sprite made now (the successor screen building a popup) finds its frame or not.
    auto sprite = Sprite::createWithSpriteFrameName("counted_a.png");
    EXPECT_EQ(sprite->getSpriteFrame() != nullptr, GetParam().loadedAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, SpriteSheetLoads, ::testing::ValuesIn(kLoadSequences),
                         [](const auto& p) { return p.param.name; });

// A sheet loads its atlas under the atlas's full path; screens unload it by its file name.
class SpriteSheetAtlasKey : public SceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SpriteSheetAtlasKey, AtlasIsFoundSharedAndReleasedByItsName) {
    writeAtlas("keyedsheet", 32, 16, {{"keyed_a.png", 0, 0, 8, 8, 0, 255, 0, 255}});
    const std::size_t liveBefore = renderer_->getLiveTextureCount();
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("keyedsheet.plist"));
    const std::string key = GetParam() ? scratchFolder() + "/keyedsheet.png" : "keyedsheet.png";
    auto& textures = TextureCache::getInstance();

    std::shared_ptr<Texture> atlas =
        SpriteFrameCache::getInstance().getSpriteFrameByName("keyed_a.png")->getTexture();
    EXPECT_EQ(textures.getTextureForKey(key), atlas);
    EXPECT_EQ(textures.addImage(key), atlas);  // no second copy of the atlas
    EXPECT_EQ(renderer_->getLiveTextureCount(), liveBefore + 1);

    atlas.reset();
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile("keyedsheet.plist");
    textures.removeTextureForKey(key);
    EXPECT_EQ(textures.getTextureForKey(key), nullptr);
    EXPECT_EQ(renderer_->getLiveTextureCount(), liveBefore);  // the backend texture is gone
}

INSTANTIATE_TEST_SUITE_P(Keys, SpriteSheetAtlasKey, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "FullPath" : "FileName"; });

// The screenshot of the result screen: taken off screen after the next frame, reported once.
class DirectorCapture : public SceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DirectorCapture, SceneIsDrawnOffScreenAfterTheNextFrameAndReportedOnce) {
    const bool saves = GetParam();
    renderer_->setSaveResult(saves);
    scene_->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    const std::size_t liveBefore = renderer_->getLiveTextureCount();
    int calls = 0;
    bool reportedOk = !saves;
    std::string reportedPath;
    LogCapture log;
    Director::getInstance().captureScene("bestshot.jpg", ImageFormat::Jpeg,
                                         [&](bool ok, const std::string& path) {
                                             ++calls;
                                             reportedOk = ok;
                                             reportedPath = path;
                                         });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(renderer_->getSaves().empty());
    renderer_->clearRecord();
    frame();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(reportedOk, saves);
    EXPECT_EQ(reportedPath, "bestshot.jpg");
    ASSERT_EQ(renderer_->getSaves().size(), 1u);
    const NullRenderer::Save& save = renderer_->getSaves()[0];
    EXPECT_NE(save.target, nullptr);  // an off-screen target, not the screen
    EXPECT_EQ(save.format, ImageFormat::Jpeg);
    bool drewIntoTarget = false;
    for (const NullRenderer::Batch& b : renderer_->getBatches()) {
        drewIntoTarget = drewIntoTarget || b.target == save.target;
    }
    EXPECT_TRUE(drewIntoTarget);
    EXPECT_EQ(renderer_->getLiveTextureCount(), liveBefore);  // the target was released
    EXPECT_EQ(log.contains("bestshot.jpg"), !saves);          // a failure is logged
    frame();
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Outcome, DirectorCapture, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "Saved" : "Failed"; });

TEST_F(SceneTest, ACaptureOfAPillarboxedFrameKeepsItsBlackBars) {
    // A landscape window: the 3:4 picture between bars of 555 pixels. The scene draws wider
    // than the design width; the saved picture, like the screen, shows black there.
    Director& d = Director::getInstance();
    d.setFrameSize(1920, 1080);
    scene_->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 2000.0f, 2000.0f));
    renderer_->setSaveResult(true);
    d.captureScene("wide.png", ImageFormat::Png, [](bool, const std::string&) {});
    renderer_->clearRecord();
    frame();
    d.setFrameSize(640, 960);
    ASSERT_EQ(renderer_->getSaves().size(), 1u);
    BackendTexture* target = renderer_->getSaves()[0].target;
    const std::vector<NullRenderer::Batch>& batches = renderer_->getBatches();
    ASSERT_FALSE(batches.empty());
    const NullRenderer::Batch& last = batches.back();  // drawn into the picture before saving
    EXPECT_EQ(last.target, target);
    EXPECT_EQ(last.texture, nullptr);
    ASSERT_EQ(last.quads, 2);
    const std::vector<Vertex>& v = renderer_->getVertices();
    ASSERT_GE(v.size(), 8u);
    const Vertex* bars = &v[v.size() - 8];
    const float expected[2][2] = {{0.0f, 555.0f}, {1365.0f, 1920.0f}};
    for (int b = 0; b < 2; ++b) {
        float lo = 1e9f;
        float hi = -1e9f;
        for (int i = 0; i < 4; ++i) {
            const Vertex& corner = bars[b * 4 + i];
            lo = std::min(lo, corner.x);
            hi = std::max(hi, corner.x);
            EXPECT_EQ(corner.color, Color4B(0, 0, 0, 255));
        }
        EXPECT_NEAR(lo, expected[b][0], 0.5f);
        EXPECT_NEAR(hi, expected[b][1], 0.5f);
    }
}

}  // namespace
}  // namespace pe::test
