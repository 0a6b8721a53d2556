// Frames of play allocate nothing unless an object enters the window.
#include <gtest/gtest.h>

#include "Classes/Game/Manager/DataManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "tests/support/HeapCounter.h"
#include "tools/sim/SimRunner.h"

namespace {

// Counts objects entering the window without allocating itself.
class CountingObjects : public DMObjectsDelegate {
  public:
    // Running total of setObject calls. It never goes down, so two equal readings mean nothing
    // entered in between.
    long entered = 0;
    void scrollObjects(float) override {}
// Generates one overload pair per object type. Removals are not counted, so a frame in which
// objects only leave must still allocate nothing.
#define PLOVANTIS_COUNT_KIND(Type)         \
    void setObject(const Type&) override { \
        ++entered;                         \
    }                                      \
    void removeObject(const Type&) override {}
    PLOVANTIS_COUNT_KIND(GroundData)
    PLOVANTIS_COUNT_KIND(BarData)
    PLOVANTIS_COUNT_KIND(ScaffoldData)
    PLOVANTIS_COUNT_KIND(BlockData)
    PLOVANTIS_COUNT_KIND(TriangleData)
    PLOVANTIS_COUNT_KIND(SpikeData)
    PLOVANTIS_COUNT_KIND(BombData)
    PLOVANTIS_COUNT_KIND(GhostData)
    PLOVANTIS_COUNT_KIND(FireData)
    PLOVANTIS_COUNT_KIND(MissileData)
    PLOVANTIS_COUNT_KIND(SpringData)
    PLOVANTIS_COUNT_KIND(GoalData)
    PLOVANTIS_COUNT_KIND(SwitcherData)
    PLOVANTIS_COUNT_KIND(BestRecord)
#undef PLOVANTIS_COUNT_KIND
    void driftGhost(const GhostData&) override {}
    void hideGhost(const GhostData&) override {}
    void showGhost(const GhostData&) override {}
    void turnGhost(const GhostData&) override {}
    void moveFire(const FireData&) override {}
    void moveMissile(const MissileData&) override {}
    void expandSpring(const SpringData&) override {}
    void showJumpEffect(const Point2D&) override {}
    void showFlyEffect(const Point2D&, bool) override {}
};

TEST(FrameAllocation, FramesOfPlayThatAddNothingAllocateNothing) {
    setLogQuiet(true);
    SettingsStore::getInstance().setMemoryOnly(true);
    std::string error;
    SimOptions options;
    options.stageFile = std::string(PLOVANTIS_TEST_FIXTURES) + "/tour.txt";
    options.touches =
        *TouchScript::load(std::string(PLOVANTIS_TEST_FIXTURES) + "/tour.touches", error);
    CountingObjects objects;
    SimHooks hooks;
    hooks.objects = &objects;
    long lastAllocations = 0;
    long lastEntered = 0;
    // Starts true so that the first frame is never checked: lastAllocations is still 0 then, and
    // the difference would include all the setup before the run.
    bool wasInMovie = true;
    int framesOfPlayChecked = 0;
    int framesWithAllocations = 0;
    // Captures the locals by reference, so they have to outlive the run below.
    hooks.afterFrame = [&](int, double, const DataManager& m) {
        const long now = heap_counter::allocations();
        // Both this frame and the one before must end outside a movie, which leaves out the frames
        // where a movie starts or stops.
        const bool playedThrough = !wasInMovie && !m.getIsInMovie();
        // If entered went from 7 to 8 in this frame, the frame is skipped, and 8 becomes the
        // baseline for the next.
        if (playedThrough && objects.entered == lastEntered) {
            ++framesOfPlayChecked;
            if (now != lastAllocations) {
                ++framesWithAllocations;
                ADD_FAILURE() << "frame at x " << m.getPlayer()->positionX << " allocated "
                              << (now - lastAllocations) << " times";
            }
        }
        wasInMovie = m.getIsInMovie();
        lastEntered = objects.entered;
        // Read again instead of reusing now, because building a failure message above can
        // allocate, and that would be charged to the next frame.
        lastAllocations = heap_counter::allocations();
    };
    const RunSummary s = SimRunner::run(options, hooks);
    ASSERT_EQ(s.outcome, RunSummary::Outcome::Cleared);
    // Without this, a run whose frames were all skipped would pass with zero allocations counted.
    EXPECT_GT(framesOfPlayChecked, 1000);
    EXPECT_EQ(framesWithAllocations, 0);
}

}  // namespace
