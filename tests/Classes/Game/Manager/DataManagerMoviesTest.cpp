// The pipe transit at an area border and the ending at the goal, step by step.
#include "tests/Classes/Game/Manager/RunFixture.h"

namespace {

// Builds a course with one border and lets the frames carry the runner into the transit. The tests
// follow the movie's status, from 0 on the approach to 6 on the exit pipe, and check where the
// runner stands at each change.
class Movies : public RunFixture {
  protected:
    static constexpr float kBorder = 2000.0f;

    // Flat ground with one border (to the given touch meaning) and a goal far ahead.
    DataManager& crossing(int actionType) {
        // Ground, border and goal must be in the stage before start(). The goal at 4000 is far
        // enough that the ending, which begins with the runner about 197 units short of it, cannot
        // mix with a transit at 2000.
        ground(0.0f, 5000.0f);
        border(kBorder, actionType, 2, 0);
        stage.goal.position = Point2D(4000.0f, 190.0f);
        DataManager& m = start();
        finishEntry();
        return m;
    }
    // Tests the condition before each step, so one that already holds costs no frame.
    void runUntil(const std::function<bool()>& done, int limit = 100000) {
        for (int i = 0; i < limit && !done(); ++i) {
            step();
        }
        // A fatal assertion leaves only this helper, which has to return void for it. The calling
        // test goes on with its next line.
        ASSERT_TRUE(done());
    }
};

TEST_F(Movies, TheTransitBeginsWithTheBorderAtTheViewsRightEdge) {
    DataManager& m = crossing(1);
    runUntil([&] { return m.getIsInMovie(); });
    EXPECT_EQ(m.getMovieType(), 2);
    // 267 is the view's width of 320 less the 53 the runner stands inside it: the runner is at
    // 1733, the view starts at 1680 and its right edge is at 2000.
    EXPECT_FLOAT_EQ(runner().positionX, kBorder - 267.0f);
    EXPECT_FLOAT_EQ(m.getScrolled(), kBorder - 320.0f);
}

TEST_F(Movies, ARunnerAtTheBorderItselfStartsNoTransit) {
    DataManager& m = crossing(1);
    m.checkNextSwitcher(kBorder + 1.0f);              // the border is in the window
    DataHandler::erase(active(), SwitcherData{}, 0);  // and the opening one has left it
    // The start needs the runner strictly before the border: 2000 is refused and 1999.5 accepted.
    runner().positionX = kBorder;
    EXPECT_FALSE(m.checkSwitchingMovieBegin(runner()));
    runner().positionX = kBorder - 0.5f;
    EXPECT_TRUE(m.checkSwitchingMovieBegin(runner()));
}

// The way in ends at status 4 with the runner 72 below the ground. At status 5 it has been moved
// to the exit pipe and the area is counted, at status 6 it stands on the pipe, and then the movie
// ends and touches return.
TEST_F(Movies, TheTransitWaitsForEachReportAndCountsTheAreaOnTheWayOut) {
    DataManager& m = crossing(1);
    runUntil([&] { return m.getIsInMovie(); });
    runUntil([&] { return m.getMovieStatus() == 2; });
    EXPECT_FALSE(m.getIsTouchEnabled());
    EXPECT_FLOAT_EQ(runner().positionX, kBorder - 108.0f);
    EXPECT_FLOAT_EQ(runner().positionY, 194.0f);
    // A report names the status it completes. A 3 while the movie is at 2 must not move it on, or
    // a late or repeated report would skip a stage.
    m.updateSwitchingStatus(3);  // not the current status: ignored
    EXPECT_EQ(m.getMovieStatus(), 2);
    runUntil([&] { return m.getMovieStatus() == 4; });
    EXPECT_FLOAT_EQ(runner().positionY, 122.0f);
    EXPECT_EQ(RewardManager::getInstance()->getArea(), 0);  // not on the way in
    runUntil([&] { return m.getMovieStatus() == 5; });
    EXPECT_EQ(RewardManager::getInstance()->getArea(), 1);
    EXPECT_FLOAT_EQ(runner().positionX, kBorder + 53.0f);
    // The runner starts 24 below the pipe's top at 245 and rises to it, which is the height
    // checked at status 6.
    EXPECT_FLOAT_EQ(runner().positionY, 194.0f + 51.0f - 24.0f);
    EXPECT_EQ(runner().actionType, 1);
    runUntil([&] { return m.getMovieStatus() == 6; });
    EXPECT_FLOAT_EQ(runner().positionY, 245.0f);
    EXPECT_TRUE(runner().isWalking);
    EXPECT_EQ(presentation.switchTexts.back(), 1);
    runUntil([&] { return !m.getIsInMovie(); });
    EXPECT_TRUE(m.getIsTouchEnabled());
    EXPECT_GE(runner().positionX, kBorder + 68.25f);
    // The 2 is the third argument of border() in crossing(). A single entry means the background
    // was changed once in the whole transit.
    EXPECT_EQ(back.nextLayers, std::vector<int>{2});
}

TEST_F(Movies, AFlyingRunnerDropsAsTheTransitTakesTheTouchAway) {
    ground(0.0f, 5000.0f);
    border(1000.0f, 2, 1, 0);  // the fly area before the border under test
    border(2000.0f, 0, 2, 0);
    DataManager& m = start();
    finishEntry();
    // Waiting for the first transit to be over as well keeps the next wait from returning at once,
    // still inside that first movie.
    runUntil([&] { return runner().actionType == 2 && !m.getIsInMovie(); });
    runUntil([&] { return m.getIsInMovie(); });
    m.touchBegan();  // still allowed in the movie's first step: it flies up
    ASSERT_TRUE(runner().isFlying);
    presentation.calls.clear();
    // The transit starts 267 units from the border, already inside the 300, so one step is enough
    // to reach status 1.
    step();  // the runner is within 300 of the border at once: touches end, it drops
    EXPECT_EQ(m.getMovieStatus(), 1);
    EXPECT_FALSE(m.getIsTouchEnabled());
    EXPECT_EQ(presentation.count("animatePlayer:2"), 1);
    EXPECT_FALSE(runner().isFlying);
    // Only gravity is left, so the lift of the touch has ended with it.
    EXPECT_FLOAT_EQ(runner().accelY, -runner().gravity);
}

TEST_F(Movies, AnUnexpectedReportAdvancesAndIsLogged) {
    DataManager& m = crossing(1);
    runUntil([&] { return m.getIsInMovie(); });
    std::vector<std::string> log;
    // The sink writes into a local vector, so the previous one is put back right after the call,
    // before that vector goes out of scope.
    const LogSink previous =
        setLogSink([&](LogPriority, std::string_view text) { log.emplace_back(text); });
    // The movie is at status 0, so the report matches and moves it to 1, but 0 is not a status
    // that expects a report and two lines are logged.
    m.updateSwitchingStatus(0);
    setLogSink(previous);
    EXPECT_EQ(m.getMovieStatus(), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "why status is 0"), log.end());
    EXPECT_NE(
        std::find(log.begin(), log.end(), "Assert failed: managing status looks in failure..."),
        log.end());
}

TEST_F(Movies, HitsDuringTheApproachAreNeitherShownNorFatal) {
    DataManager& m = crossing(1);
    runUntil([&] { return m.getIsInMovie(); });
    SpikeData spike;
    // Six units ahead at this height is within the walking runner's reach, so only the movie can
    // explain that nothing happens.
    spike.position = Point2D(runner().positionX + 6.0f, 204.0f);
    DataHandler::insert(active(), spike, static_cast<int>(spike.position.x), 0);
    step();
    step();
    EXPECT_TRUE(presentation.damageEffects.empty());
    EXPECT_EQ(presentation.count("killPlayer"), 0);
    EXPECT_TRUE(presentation.isStepping());
}

// Walks the runner to a goal at 1500 and stops in the first frame of the ending, before its later
// statuses.
class Ending : public RunFixture {
  protected:
    static constexpr float kGoal = 1500.0f;
    DataManager& approach() {
        ground(0.0f, 3000.0f);
        stage.goal.position = Point2D(kGoal, 190.0f);
        DataManager& m = start();
        finishEntry();
        for (int i = 0; i < 10000 && !m.getIsInMovie(); ++i) {
            step();
        }
        return m;
    }
};

TEST_F(Ending, TheRunnerWalksWaitsAndTheViewClosesAroundIt) {
    DataManager& m = approach();
    ASSERT_EQ(m.getMovieType(), 1);
    // That is x 1303, with the view starting at 1250.
    EXPECT_FLOAT_EQ(runner().positionX, kGoal + 80.0f - 320.0f + 53.0f - 10.0f);
    EXPECT_FLOAT_EQ(m.getScrolled(), runner().positionX - 53.0f);
    const float scrolled = m.getScrolled();
    for (int i = 0; i < 10000 && m.getMovieStatus() < 4; ++i) {
        step();
    }
    EXPECT_FLOAT_EQ(m.getScrolled(), scrolled);  // the view stays frozen
    // The runner stops at 1560 - 34.3 = 1525.7.
    const float stop = kGoal + 60.0f - (2.8f + 21.5f + 10.0f);
    EXPECT_FLOAT_EQ(runner().positionX, stop);
    EXPECT_GE(m.getTimer(), 3.5f);
    ASSERT_EQ(presentation.darkLayers.size(), 1u);
    // The centre lies halfway between the runner and goal + 60, in view coordinates: (1525.7 +
    // 1560) / 2 - 1250 = 292.85.
    EXPECT_FLOAT_EQ(presentation.darkLayers[0].x, (stop + kGoal + 60.0f) * 0.5f - scrolled);
    EXPECT_FLOAT_EQ(presentation.darkLayers[0].y, 190.0f + 12.0f);
    EXPECT_EQ(presentation.count("onReportStartEndingMovie"), 1);
    for (int i = 0; i < 10000 && presentation.isStepping(); ++i) {
        step();
    }
    EXPECT_EQ(m.getMovieStatus(), 6);
    EXPECT_EQ(presentation.count("reachPlayerGoal"), 1);
}

TEST_F(Ending, AFastRisingFlyerIsStoppedBeforeItFalls) {
    ground(0.0f, 3000.0f);
    border(500.0f, 2, 1, 0);
    stage.goal.position = Point2D(kGoal, 190.0f);
    DataManager& m = start();
    finishEntry();
    // Both conditions are needed, since the transit at 500 is a movie too, but of type 2.
    for (int i = 0; i < 10000 && !(m.getMovieType() == 1 && m.getIsInMovie()); ++i) {
        step();
    }
    ASSERT_EQ(m.getMovieType(), 1);
    // Puts the ending back to its first status, so the call below has to make the change to 1
    // itself.
    m.setMovieStatus(0);
    runner().isWalking = false;
    runner().isFlying = true;
    // Half as fast again as a jump. The speed is cut to zero, so the fall starts from rest.
    runner().velocityY = runner().jumpVelocity * 1.5f;
    m.checkReplaceEndingStatus(runner());
    EXPECT_EQ(m.getMovieStatus(), 1);
    EXPECT_EQ(runner().velocityY, 0.0f);
    EXPECT_FALSE(m.getIsTouchEnabled());
}

}  // namespace
