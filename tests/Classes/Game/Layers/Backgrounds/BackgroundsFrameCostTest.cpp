#include <cstddef>

#include "Classes/Game/Layers/Backgrounds/BackGroundsLayer.h"
#include "Classes/Game/Layers/Backgrounds/BackLayer.h"
#include "Classes/Game/Layers/Backgrounds/CloudsLayer.h"
#include "Classes/Game/Layers/Backgrounds/MountainsLayer.h"
#include "Classes/Game/Layers/Backgrounds/StarsLayer.h"
#include "tests/Classes/Game/Layers/Backgrounds/BackgroundsTest.h"
#include "tests/support/HeapCounter.h"

namespace game::test {
namespace {

// The parts' sprite counts and mountain order: a change means a frame spawned, released or
// recycled something.
struct PartsShape {
    std::size_t clouds = 0;
    std::size_t stars = 0;
    const pe::Sprite* firstMountain = nullptr;

    bool operator==(const PartsShape&) const = default;
};

void addShape(const BackLayer* back, PartsShape& shape) {
    if (back == nullptr) {
        return;
    }
    if (auto* c = back->getChildByTag<CloudsLayer>(BackLayer::kCloudsTag)) {
        shape.clouds += c->getClouds().size() * 1000 + static_cast<std::size_t>(c->getNextX());
    }
    if (auto* s = back->getChildByTag<StarsLayer>(BackLayer::kStarsTag)) {
        shape.stars += s->getStars().size() * 1000 + static_cast<std::size_t>(s->getNextX());
    }
    if (auto* m = back->getChildByTag<MountainsLayer>(BackLayer::kMountainsTag)) {
        shape.firstMountain = m->getMountains().front();
    }
}

// Per-frame drift of both sceneries during a change (clouds drifting, stars shifting) costs
// no heap allocation unless a cloud or star is made or released in that frame.
TEST_F(BackgroundsTest, DriftAllocatesNothingUnlessSomethingSpawns) {
    auto made = BackGroundsLayer::create(0);
    BackGroundsLayer* layer = scene()->addChild(std::move(made), 1, 1);
    layer->setNextLayer(1);
    layer->moveLayers(250.0f);
    auto shape = [layer] {
        PartsShape s;
        addShape(layer->getChildByTag<BackLayer>(1), s);
        addShape(layer->getChildByTag<BackLayer>(2), s);
        return s;
    };
    int quiet = 0;
    int busy = 0;
    long busyAllocations = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const PartsShape before = shape();
        const long allocations = heap_counter::allocations();
        layer->update(1.0f / 60.0f, 1.5f);
        const long count = heap_counter::allocations() - allocations;
        if (shape() == before) {
            ++quiet;
            EXPECT_EQ(count, 0) << "frame " << frame;
        } else {
            ++busy;
            busyAllocations += count;
        }
    }
    EXPECT_GT(quiet, 400);  // most frames only drift
    EXPECT_GT(busy, 0);
    EXPECT_GT(busyAllocations, 0);  // the counter is shown to count: spawning allocates
    const long before = heap_counter::allocations();
    layer->setNextLayer(2);  // ignored: one change at a time
    EXPECT_EQ(heap_counter::allocations(), before);
}

}  // namespace
}  // namespace game::test
