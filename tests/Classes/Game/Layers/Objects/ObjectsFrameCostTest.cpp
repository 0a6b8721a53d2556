/*
 * Measures what a crowded course costs per frame in heap allocations, and how many sprites a block
 * is built from. The fixture fills an objects layer and its face layer once, then playFrame()
 * changes the kept records, hands them to the layer and runs one turn of the engine's main loop.
 * The allocation test plays a few frames unmeasured before it reads the counter, because
 * first-time buffers would otherwise count. The records' positions stay fixed throughout, since
 * the layer finds its nodes by them.
 */
#include "Classes/Game/Layers/Objects/BlockNode.h"
#include "Classes/Game/Layers/Objects/FireNode.h"
#include "Classes/Game/Layers/Objects/GhostNode.h"
#include "Classes/Game/Layers/Objects/MissileSprite.h"
#include "Classes/Game/Layers/Objects/ObjectsFaceLayer.h"
#include "Classes/Game/Layers/Objects/ObjectsLayer.h"
#include "Engine/Scene/Director.h"
#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"
#include "tests/support/HeapCounter.h"

namespace {

// A busy stretch of course: every kind, moving hazards among them.
class ObjectsFrameCost : public objects_test::ObjectsTest {
  protected:
    void SetUp() override {
        // Has to run first: the scene and the renderer used below come from the base fixture.
        ObjectsTest::SetUp();
        renderer_->setRecording(false);  // the test renderer's own record would grow
        objects = scene()->addChild(ObjectsLayer::create(), 2, 2);
        faces = scene()->addChild(ObjectsFaceLayer::create(), 4, 4);
        objects->setDelegate(faces);
        for (int i = 0; i < 4; ++i) {
            const float x = 200.0f * static_cast<float>(i);
            GroundData ground;
            ground.position.x = x;
            ground.size = Size2D(180.0f, 60.0f);
            objects->setObject(ground);
            BlockData block;
            block.position = Point2D(x + 20.0f, 300.0f);
            block.columns = 10;
            block.rows = 3;
            objects->setObject(block);
            TriangleData triangles;
            triangles.position = Point2D(x + 40.0f, 188.0f);
            triangles.count = 4;
            objects->setObject(triangles);

            fires[i].position = Point2D(x + 60.0f, 145.0f);
            fires[i].count = 3;
            fires[i].currentY = 145.0f;
            objects->setObject(fires[i]);
            missiles[i].position = Point2D(x + 80.0f, 240.0f);
            missiles[i].currentX = x + 80.0f;
            objects->setObject(missiles[i]);
            drifting[i].position = Point2D(x + 100.0f, 220.0f);
            drifting[i].type = 1;
            objects->setObject(drifting[i]);
            rings[i].position = Point2D(x + 120.0f, 330.0f);
            rings[i].type = 22;
            rings[i].radius = 40.0f;
            rings[i].angles = {0.0f, 72.0f, 144.0f, 216.0f, 288.0f};
            objects->setObject(rings[i]);
            hiding[i].position = Point2D(x + 140.0f, 260.0f);
            hiding[i].type = 11;
            objects->setObject(hiding[i]);
        }
        SwitcherData switcher;
        switcher.entrancePosition = Point2D(700.0f, 172.0f);
        switcher.exitPosition = Point2D(806.0f, 172.0f);
        objects->setObject(switcher);
        objects->setObject(BestRecord{500, false});
    }

    // One frame of play as the simulation drives it: scroll, every hazard moved, hiding
    // ghosts told their state and a spring that is not shown asked to expand; then the
    // engine's update and drawing.
    void playFrame(int n) {
        const float t = static_cast<float>(n);
        // Scroll is computed from the frame number, not added up, so the last frame alone decides
        // the final offset: frame 64 gives 96.
        objects->scrollObjects(t * 1.5f);
        for (int i = 0; i < 4; ++i) {
            fires[i].currentY = 145.0f + t;
            objects->moveFire(fires[i]);
            // Only currentX changes. Altering position would make the layer look for a different
            // missile and the move would reach no node.
            missiles[i].currentX -= 1.0f;
            objects->moveMissile(missiles[i]);
            drifting[i].currentX = drifting[i].position.x - t * 0.5f;
            drifting[i].currentY = drifting[i].position.y + t * 0.4f;
            objects->driftGhost(drifting[i]);
            // The angles are changed in place, keeping their number, so the test's own bookkeeping
            // adds no allocation to the measured frames.
            for (float& a : rings[i].angles) {
                a += 1.5f;
            }
            objects->turnGhost(rings[i]);
            // Even frames hide and odd frames show, so the ghosts change state on each frame
            // instead of repeating a call that has nothing to do.
            if (n % 2 == 0) {
                objects->hideGhost(hiding[i]);
            } else {
                objects->showGhost(hiding[i]);
            }
        }
        objects->expandSpring(SpringData{Point2D(9999.0f, 1.0f), false});
        pe::Director::getInstance().mainLoop(1.0f / 60.0f);
    }

    ObjectsLayer* objects = nullptr;
    ObjectsFaceLayer* faces = nullptr;
    // Kept between frames because playFrame() updates these records and passes them in again; each
    // position doubles as the key of its node.
    FireData fires[4];
    MissileData missiles[4];
    GhostData drifting[4];
    GhostData rings[4];
    GhostData hiding[4];
};

TEST_F(ObjectsFrameCost, FramesOfPlayAllocateNothing) {
    for (int n = 0; n < 5; ++n) {
        playFrame(n);  // warm up: render buffers, scheduler slots
    }
    const long check = heap_counter::allocations();
    // Proves the counter is live. Without this, a counter stuck at zero would let the real check
    // below pass for nothing.
    delete new std::string(100, 'x');
    ASSERT_GE(heap_counter::allocations() - check, 1);  // the counter counts

    const long before = heap_counter::allocations();
    for (int n = 5; n < 65; ++n) {
        playFrame(n);
    }
    EXPECT_EQ(heap_counter::allocations() - before, 0);
    // The frames did move things.
    EXPECT_FLOAT_EQ(objects->getPositionX(), -64.0f * 1.5f);
    // The last frame played is n = 64, so the fire stands at 145 + 64 = 209. It is still found by
    // its original position.
    EXPECT_FLOAT_EQ(objects->getFireNodes().find(fires[0].position)->getPositionY(), 209.0f);
}

TEST_F(ObjectsFrameCost, BlocksCostOneSpritePerEightByEightCells) {
    // 10 x 3 cells: two crops.
    const auto& columns = objects->getBlockNodes().getColumns();
    // An empty registry would skip the loops below and pass without checking a block.
    ASSERT_FALSE(columns.empty());
    // The expected 2 comes from rounding up in each direction: 10 columns need two groups of
    // eight, 3 rows need one, and 2 x 1 = 2.
    for (const auto& [x, column] : columns) {
        for (const auto& [y, node] : column) {
            EXPECT_EQ(node->getChildrenCount(), 2u) << x << ", " << y;
        }
    }
}

}  // namespace
