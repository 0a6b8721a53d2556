/*
 * Measures what a frame costs in heap allocations, transform recomputes, batches and quads. The
 * tests build a scene, run the main loop until it is steady where that matters, and then read
 * EngineStats or the difference between two heap counter readings. Warm-up frames and the stats
 * reset have to come before the measured frame, or the first-time work would be counted too. The
 * fixture keeps the renderer's recording off, and the clipping test turns it on to look at single
 * batches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Scene/Actions.h"
#include "Engine/Scene/BitmapFont.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/ProgressBar.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "SceneTestSupport.h"
#include "tests/support/HeapCounter.h"

namespace pe::test {
namespace {

class FrameCost : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The two frames live in separate atlases, a.png (white) in costA and b.png (red) in
        // costB, so a test can force a texture change by switching between them.
        writeAtlas("costA", 64, 64, {{"a.png", 0, 0, 16, 16, 255, 255, 255, 255}});
        writeAtlas("costB", 64, 64, {{"b.png", 0, 0, 16, 16, 255, 0, 0, 255}});
        auto& cache = SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache.addSpriteFramesWithFile("costA.plist"));
        ASSERT_TRUE(cache.addSpriteFramesWithFile("costB.plist"));
        renderer_->setRecording(false);
    }
    // One steady frame, counted.
    void countedFrame() {
        // The reset and the first heap reading both come before mainLoop(), so the stats and the
        // allocation difference cover this one frame. allocations() is a running total, which is
        // why two readings are needed.
        EngineStats::get().reset();
        const long before = heap_counter::allocations();
        Director::getInstance().mainLoop(kFrame);
        allocationsInFrame = heap_counter::allocations() - before;
    }
    // Holds the result of the last countedFrame() call.
    long allocationsInFrame = 0;
};

TEST_F(FrameCost, StillFrameAllocatesNothingAndRecomputesNoTransform) {
    // A busy screen: many sprites (tinted, rotated, flipped, faded), a colour layer, a bar,
    // a label, a menu and an inverted clipping node.
    scene_->addChild(LayerColor::create(Color4B(10, 20, 30, 255)), -1);
    Node* layer = scene_->addChild(Node::create());
    layer->setCascadeOpacityEnabled(true);
    layer->setOpacity(200);
    // Every third sprite comes from the other atlas, and the z-orders 0 to 4 mix them further. The
    // positions form a grid 20 columns wide: i = 45 lands in column 5, row 2, at (80, 60).
    for (int i = 0; i < 300; ++i) {
        Sprite* s =
            layer->addChild(Sprite::createWithSpriteFrameName(i % 3 ? "a.png" : "b.png"), i % 5);
        s->setPosition(static_cast<float>(i % 20) * 16, static_cast<float>(i / 20) * 30);
        s->setRotation(static_cast<float>(i));
        s->setFlippedX(i % 2 == 0);
        // The cast wraps above 255, so i = 299 gives a green value of 43. Any tint will do here.
        s->setColor(Rgb8(255, static_cast<std::uint8_t>(i), 0));
    }
    auto bar = ProgressBar::create(Sprite::createWithSpriteFrameName("a.png"));
    bar->setPercentage(40);
    scene_->addChild(std::move(bar));
    writeAtlas("costfont", 32, 32, {});
    // Code 49 is the character '1', the one glyph that the label "111" below needs.
    writeText(scratchFolder() + "/cost.fnt",
              "common lineHeight=20 base=16\npage id=0 file=\"costfont.png\"\nchar id=49 x=0 y=0 "
              "width=10 height=16 xoffset=0 yoffset=0 xadvance=12\n");
    scene_->addChild(Label::createWithBMFont("cost.fnt", "111"));
    Menu* menu = scene_->addChild(Menu::create());
    menu->addItem(MenuItemSprite::create(Sprite::createWithSpriteFrameName("a.png")));
    auto stencil = Node::create();
    stencil->addChild(Sprite::createWithSpriteFrameName("a.png"));
    auto clip = ClippingNode::create(std::move(stencil));
    clip->setInverted(true);
    clip->setAlphaThreshold(0.01f);
    clip->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    scene_->addChild(std::move(clip));

    for (int i = 0; i < 3; ++i) {
        Director::getInstance().mainLoop(kFrame);  // warm up: caches, buffers, targets
    }
    // The counter itself works: one allocation is seen.
    const long before = heap_counter::allocations();
    // A counter stuck at zero would let the zero check below pass without meaning anything. A
    // string of 100 characters does not fit the usual inline buffer, so this is a real heap
    // allocation.
    delete new std::string(100, 'x');
    ASSERT_GE(heap_counter::allocations() - before, 1);

    countedFrame();
    EXPECT_EQ(allocationsInFrame, 0);
    EXPECT_EQ(EngineStats::get().transformRecomputes, 0u);
    // The 300 sprites account for 300 quads, so a larger number shows that the other nodes were
    // drawn as well and that the zero costs above do not come from an empty frame.
    EXPECT_GT(EngineStats::get().quadsLastFrame, 300u);
    // The font cache is static, so the font made for this test is dropped here instead of being
    // left for later tests.
    BitmapFont::purgeCache();
}

struct ChangeCase {
    std::string name;
    int what;  // 0 move the parent, 1 move one child, 2 tint a child, 3 add a child,
               // 4 remove a child, 5 hide and show a parent whose own parent moved
    std::uint64_t recomputes;
};

std::ostream& operator<<(std::ostream& os, const ChangeCase& c) {
    return os << c.name;
}

class TransformRecompute : public FrameCost, public ::testing::WithParamInterface<ChangeCase> {};

// The tree is root with two children: parent, which holds three sprites, and `other`, which holds
// one. The counts in the table tell which part of it was recomputed.
TEST_P(TransformRecompute, OnlyTheChangedSubtree) {
    Node* root = scene_->addChild(Node::create());
    Node* parent = root->addChild(Node::create());
    std::vector<Sprite*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(parent->addChild(Sprite::createWithSpriteFrameName("a.png")));
    }
    Node* other = root->addChild(Node::create());
    other->addChild(Sprite::createWithSpriteFrameName("b.png"));
    // Computes all the transforms once, so that the measured frame shows the effect of the change
    // alone.
    Director::getInstance().mainLoop(kFrame);
    switch (GetParam().what) {
        case 0:
            parent->setPosition(5, 5);
            break;
        case 1:
            kids[1]->setPosition(5, 5);
            break;
        case 2:
            kids[1]->setColor(Rgb8(1, 2, 3));
            break;
        case 3:
            parent->addChild(Sprite::createWithSpriteFrameName("a.png"));
            break;
        case 4:
            kids[0]->removeFromParent();
            break;
        case 5:
            // While hidden, the parent's subtree is left out of the recompute although root has
            // moved. It has to catch up in the measured frame after it is shown again: the parent
            // and its three sprites make 4.
            parent->setVisible(false);
            root->setPosition(1, 1);
            Director::getInstance().mainLoop(kFrame);  // root and `other` subtree: 3
            parent->setVisible(true);
            break;
        default:
            break;
    }
    // Must come after the switch, because case 5 runs a frame of its own and its 3 recomputes are
    // not part of the expected count.
    EngineStats::get().reset();
    Director::getInstance().mainLoop(kFrame);
    EXPECT_EQ(EngineStats::get().transformRecomputes, GetParam().recomputes);
}

// Moving the parent costs 4, itself and its three sprites, and leaves `other` alone. An added
// sprite costs 1, its own first transform, while tinting or removing one costs nothing because no
// remaining transform changes.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformRecompute,
    ::testing::Values(ChangeCase{"MoveParent", 0, 4}, ChangeCase{"MoveOneChild", 1, 1},
                      ChangeCase{"TintIsNoTransform", 2, 0}, ChangeCase{"AddChild", 3, 1},
                      ChangeCase{"RemoveChild", 4, 0}, ChangeCase{"ShownAgainCatchesUp", 5, 4}),
    [](const auto& p) { return p.param.name; });

struct BatchCase {
    std::string name;
    std::string frames;  // one letter per sprite in z-order: a or b
    std::uint32_t batches;
};

std::ostream& operator<<(std::ostream& os, const BatchCase& c) {
    return os << c.name;
}

class Batching : public FrameCost, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, OneBatchPerRunOfAtlas) {
    int z = 0;
    for (char c : GetParam().frames) {
        // The rising z gives the sprites the drawing order of the letters in the string.
        scene_->addChild(Sprite::createWithSpriteFrameName(c == 'a' ? "a.png" : "b.png"), z++);
    }
    Director::getInstance().mainLoop(kFrame);
    // A batch ends where the letter changes: "aaabaaab" has the runs aaa, b, aaa and b, so 4
    // batches. The quad count stays at 8, because batching joins draws without dropping any.
    EXPECT_EQ(EngineStats::get().batchesLastFrame, GetParam().batches);
    EXPECT_EQ(EngineStats::get().quadsLastFrame, GetParam().frames.size());
}

INSTANTIATE_TEST_SUITE_P(Table, Batching,
                         ::testing::Values(BatchCase{"OneAtlas", "aaaaaaaa", 1},
                                           BatchCase{"TwoBlocks", "aaaabbbb", 2},
                                           BatchCase{"Interleaved", "abababab", 8},
                                           BatchCase{"Mostly", "aaabaaab", 4}),
                         [](const auto& p) { return p.param.name; });

TEST_F(FrameCost, ClippingPassesComposeInOrder) {
    auto stencil = Node::create();
    stencil->addChild(Sprite::createWithSpriteFrameName("a.png"));
    auto clip = ClippingNode::create(std::move(stencil));
    clip->setInverted(true);
    clip->setAlphaThreshold(0.01f);
    clip->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    scene_->addChild(std::move(clip));
    // Recording starts once the scene is built and the record is cleared, so it holds the passes
    // of one frame.
    renderer_->setRecording(true);
    renderer_->clearRecord();
    Director::getInstance().mainLoop(kFrame);
    const auto& b = renderer_->getBatches();
    // A fatal check, since the lines below index three batches.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].blend, BlendMode::Alpha);  // the black, into the off-screen target
    EXPECT_NE(b[0].target, nullptr);
    EXPECT_EQ(b[1].blend, BlendMode::StencilErase);
    // rfind() with position 0 can match at the very start only, so a result of 0 means that the
    // texture's name begins with "threshold:".
    EXPECT_EQ(renderer_->nameOf(b[1].texture).rfind("threshold:", 0), 0u);
    EXPECT_EQ(b[2].blend, BlendMode::Premultiplied);  // composed onto the screen
    EXPECT_EQ(b[2].target, nullptr);
}

TEST_F(FrameCost, RestartingKeptActionsAllocatesNothing) {
    // A runner's states: every frame stops everything and starts one of its kept loops again,
    // the way a landing or a jump does, sometimes from inside a running action.
    Sprite* runner = scene_->addChild(Sprite::createWithSpriteFrameName("a.png"));
    // The actions are built once, outside the counted part. The frames below hand the same
    // pointers back to runKeptAction(), and that restart is what must not allocate.
    Action* loop = runner->keepAction(repeatForever(sequence(moveBy(0.1f, {1, 0}), delay(0.1f))));
    Action* once = runner->keepAction(sequence(scaleTo(0.05f, 1.2f), scaleTo(0.05f, 1.0f)));
    int frameNo = 0;
    Action* switcher = runner->keepAction(
        repeatForever(sequence(delay(kFrame), call([&] {
                                   // This runs as a step of the switcher itself, so
                                   // stopAllActions() also stops the action that is being executed
                                   // at that moment.
                                   runner->stopAllActions();
                                   runner->runKeptAction(frameNo % 2 == 0 ? loop : once);
                               }))));
    // On frames divisible by 3 the switcher starts without a stop first, next to whatever is
    // running. On the others everything is stopped, then the loop starts on even frames and the
    // one-shot on odd ones.
    auto change = [&] {
        ++frameNo;
        if (frameNo % 3 == 0) {
            runner->runKeptAction(switcher);
        } else {
            runner->stopAllActions();
            runner->runKeptAction(frameNo % 2 == 0 ? loop : once);
        }
    };
    // The choice repeats every six frames (once, loop, switcher, loop, once, switcher), so six
    // warm-up frames go through each kind of restart before counting begins.
    for (int i = 0; i < 6; ++i) {
        change();
        Director::getInstance().mainLoop(kFrame);  // warm up
    }
    for (int i = 0; i < 30; ++i) {
        // Read before change(), so the cost of stopping and starting is counted along with the
        // frame.
        const long before = heap_counter::allocations();
        change();
        Director::getInstance().mainLoop(kFrame);
        EXPECT_EQ(heap_counter::allocations() - before, 0) << "frame " << frameNo;
    }
    // Shows that the restarts took effect, as zero allocations would also result if nothing ran.
    EXPECT_GE(runner->getNumberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace pe::test
