// The one start of a run (RunStart) and the headless frames every tool steps it by
// (HeadlessFrames), on a stage built in code.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Manager/HeadlessFrames.h"
#include "Classes/Game/Manager/RunStart.h"
#include "tests/Classes/Game/Manager/RunFixture.h"

namespace {

class RunStartTest : public RunFixture {
  protected:
    // The base must run first: it assigns a new stage, which would wipe the ground and the border
    // added here.
    void SetUp() override {
        RunFixture::SetUp();
        ground(0.0f, 4000.0f);
        // The only border after the start, so area 1 begins at 1000 and area 5 does not exist.
        border(1000.0f, 0, 0, 0);
    }
};

// restarted is what RunStart::begin must return: true only if the run really began at the wanted
// border.
struct StartCase {
    const char* name;
    int mode;
    std::optional<int> area;
    bool restarted;
    float scrolled;  // where the first window begins
    float weight;
};

// Failure messages name the case, not its bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

// RunStartTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RunStartCases : public RunStartTest, public testing::WithParamInterface<StartCase> {};

TEST_P(RunStartCases, PlacesTheFirstWindowAndWeightsExtreme) {
    const StartCase& c = GetParam();
    // Passing false skips the fixture's initObjects, so placing the first window is left to
    // RunStart::begin.
    DataManager& run = start(false);
    EXPECT_EQ(RunStart::begin(run, c.mode, c.area), c.restarted);
    EXPECT_EQ(run.getScrolled(), c.scrolled);
    EXPECT_EQ(run.getScrollWeight(), c.weight);
    EXPECT_TRUE(run.getIsInMovie()) << "a started run begins with its entry or its ascent";
}

const StartCase kStartCases[] = {
    {"FromTheStart", kGameModeNormal, std::nullopt, false, 0.0f, 1.0f},
    {"AtABorder", kGameModeNormal, 1, true, 1000.0f, 1.0f},
    {"BeyondTheLastBorderFallsBackToTheStart", kGameModeNormal, 5, false, 0.0f, 1.0f},
    {"ExtremeIsWeighted", kGameModeExtreme, std::nullopt, false, 0.0f, kExtremeScrollWeight},
    {"ExtremeAtABorderIsWeighted", kGameModeExtreme, 1, true, 1000.0f, kExtremeScrollWeight},
};
INSTANTIATE_TEST_SUITE_P(Starts, RunStartCases, testing::ValuesIn(kStartCases),
                         [](const testing::TestParamInfo<StartCase>& run) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(run.param.name);
                         });

TEST_F(RunStartTest, FixedFramesUpdateEveryFrameByTheirTime) {
    DataManager& run = start(false);
    RunStart::begin(run, kGameModeNormal, std::nullopt);
    HeadlessFrames frames = HeadlessFrames::fixed(0.02);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(frames.step(run, presentation)) << "frame " << i;
    }
    EXPECT_EQ(frames.frames(), 10);
    EXPECT_DOUBLE_EQ(frames.start(), 10 * 0.02);
}

TEST_F(RunStartTest, A120HzDisplayUpdatesEverySecondFrame) {
    DataManager& run = start(false);
    RunStart::begin(run, kGameModeNormal, std::nullopt);
    // Two frames of 1/120 second make 1/60, and the first frame of each pair must report no
    // update.
    HeadlessFrames frames = HeadlessFrames::display(120.0, 0.0, 0);
    std::vector<bool> updated;
    for (int i = 0; i < 8; ++i) {
        updated.push_back(frames.step(run, presentation));
    }
    EXPECT_EQ(updated, (std::vector<bool>{false, true, false, true, false, true, false, true}));
    // On a display the start of a frame is the sum of the float frame times before it.
    EXPECT_DOUBLE_EQ(frames.start(), 8 * static_cast<double>(static_cast<float>(1.0 / 120.0)));
}

TEST_F(RunStartTest, PressesOnlyTheTouchesDueAtTheFrameStart) {
    DataManager& run = start(false);
    RunStart::begin(run, kGameModeNormal, std::nullopt);
    HeadlessFrames frames = HeadlessFrames::fixed(0.1);
    std::vector<TouchEvent> events(2);
    events[0].time = 0.15;
    events[1].time = 0.25;
    events[1].down = false;
    // The index of the first event not yet pressed. pressDue takes it and returns it moved past
    // whatever was due, so no event is pressed twice.
    std::size_t next = 0;
    std::vector<std::size_t> seen;
    for (int i = 0; i < 4; ++i) {
        // Has to come before step, which moves the frame start on: the touches belong to the frame
        // about to run.
        next = frames.pressDue(run, events, next);
        seen.push_back(next);
        frames.step(run, presentation);
    }
    // Frames start at 0, 0.1, 0.2 and 0.3: the press is due at 0.2, the release at 0.3.
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 0, 1, 2}));
}

}  // namespace
