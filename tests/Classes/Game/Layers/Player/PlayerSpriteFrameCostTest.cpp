#include "tests/Classes/Game/Layers/Player/PlayerSpriteFixture.h"
#include "tests/support/HeapCounter.h"

namespace game::test {
namespace {

// A running state costs no heap allocation per frame: the walk loop (pictures and footstep
// timing), the slow movie walk and a movie motion in flight allocate only when a sound is
// requested (the audio backend records it) or a new state starts.
TEST_F(PlayerSpriteTest, RunningStatesAllocateNothingPerFrame) {
    renderer_->setRecording(false);  // the null renderer's own records grow
    using Op = void (PlayerSprite::*)();
    const Op ops[] = {&PlayerSprite::walk, &PlayerSprite::movieWalk, &PlayerSprite::movieDescend,
                      &PlayerSprite::die, &PlayerSprite::movieGoal};
    for (const Op op : ops) {
        std::invoke(op, sprite);
        int quiet = 0;
        for (int f = 0; f < 60; ++f) {
            const std::size_t sounds = audio().effects.size();
            const long before = heap_counter::allocations();
            step();
            const long count = heap_counter::allocations() - before;
            if (audio().effects.size() == sounds) {
                ++quiet;
                EXPECT_EQ(count, 0) << "frame " << f;
            }
        }
        EXPECT_GT(quiet, 40);
    }
}

}  // namespace
}  // namespace game::test
