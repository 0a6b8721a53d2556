// Moving and hiding hazards in the run, and the best-record marker.
#include "Classes/Common/PrivateUserDefault.h"
#include "tests/Classes/Game/Manager/RunFixture.h"

namespace {

using Hazards = RunFixture;

// The hiding line lies half a view ahead of the scroll position, at scrolled + 160. The second
// call jumps it from 360 to 460, so the ghost at 400 is found only if the frame's length widens
// the range that is checked.
TEST_F(Hazards, HidingGhostsVanishAsTheMiddleOfTheViewPassesEvenInOneLongFrame) {
    GhostData hider;
    hider.type = 11;
    hider.position = Point2D(400.0f, 300.0f);
    add(hider);
    // A control one unit further on, which the line passes in the same long frame, so that only
    // its type can keep it visible.
    GhostData still = hider;
    still.type = 0;
    still.position.x = 401.0f;
    add(still);
    DataManager& m = start(false);
    m.checkAddObjects(480.0f);
    m.setScrolled(200.0f);  // line at 360
    m.checkGhostHidden(kDt);
    EXPECT_EQ(objects.count("hideGhost@400"), 0);
    m.setScrolled(300.0f);  // line at 460: it passed 400 within one frame of a second
    m.checkGhostHidden(1.0f);
    EXPECT_EQ(objects.count("hideGhost@400"), 1);
    EXPECT_EQ(objects.count("hideGhost@401"), 0);  // only hiding ghosts hide
}

TEST_F(Hazards, TheWeightSpeedsEverythingButTheRings) {
    GhostData drifter;
    drifter.type = 1;
    drifter.position = Point2D(300.0f, 300.0f);
    // Sets up the current values from which the steps start, so it has to follow the position and
    // come before the record is added.
    DataHandler::initBufferData(drifter);
    add(drifter);
    GhostData ring;
    ring.type = 21;
    ring.position = Point2D(310.0f, 300.0f);
    DataHandler::initBufferData(ring);
    add(ring);
    FireData fire;
    fire.position = Point2D(320.0f, 200.0f);
    fire.isMoving = true;
    DataHandler::initBufferData(fire);
    add(fire);
    MissileData missile;
    missile.position = Point2D(330.0f, 260.0f);
    DataHandler::initBufferData(missile);
    add(missile);
    DataManager& m = start(false);
    m.checkAddObjects(480.0f);
    // Set after the objects were streamed in, so the weight can show only in the steps below.
    m.setScrollWeight(1.5f);
    const float ghostX = active().ghosts.at(300).at(0).currentX;
    const float missileX = active().missiles.at(330).at(0).currentX;
    m.checkGhostAction(0.1f);
    m.checkFireAction(0.1f);
    m.checkMissileAction(0.1f);
    // 4.5 units in 0.1 s is 45 per second, a speed of 30 times the weight 1.5. The missile's 10.5
    // is likewise 70 times 1.5 over 0.1 s.
    EXPECT_FLOAT_EQ(active().ghosts.at(300).at(0).currentX, ghostX - 4.5f);
    EXPECT_FLOAT_EQ(active().ghosts.at(310).at(0).angles[0], 99.0f);
    EXPECT_FLOAT_EQ(active().fires.at(320).at(0).currentY, 215.75f);
    EXPECT_FLOAT_EQ(active().missiles.at(330).at(0).currentX, missileX - 10.5f);
    EXPECT_EQ(objects.count("driftGhost"), 1);
    EXPECT_EQ(objects.count("turnGhost"), 1);
    EXPECT_EQ(objects.count("moveFire"), 1);
    EXPECT_EQ(objects.count("moveMissile"), 1);
    // The stage's own records are never stepped.
    EXPECT_FLOAT_EQ(m.getObjectsData()->missiles.at(330).at(0).currentX, missileX);
}

// Runs whole frames on flat ground, so streaming, ringing and removal of the marker happen in
// their real order. The view stays 53 behind the runner, which is how the distances in these tests
// are worked out.
class Marker : public RunFixture {
  protected:
    // A long flat course; the runner walks from the start without touching.
    void runTo(float x) {
        // Stops on the first frame at or past x, so the runner may be a fraction of a step beyond
        // it. A target already passed takes no step, and the cap ends the loop if the runner never
        // arrives.
        for (int i = 0; i < 100000 && runner().positionX < x; ++i) {
            step();
        }
    }
};

TEST_F(Marker, NoSavedBestNoMarker) {
    ground(0.0f, 4000.0f);
    start();
    runTo(2000.0f);
    EXPECT_EQ(objects.count("set:marker@0"), 0);
    EXPECT_EQ(presentation.count("ringBestRecordSoundEffect"), 0);
}

TEST_F(Marker, TheMarkerComesRingsOnceAndLeaves) {
    ground(0.0f, 4000.0f);
    // Saved before start(), because a marker near enough is already placed when start() returns.
    PrivateUserDefault::setBestRecord(1, 1200);
    start();
    runTo(700.0f);
    EXPECT_EQ(objects.count("set:marker@1200"), 0);  // the window's edge is at 1127
    // The window's edge is now at 800 - 53 + 480 = 1227, past the marker, but the view ends at
    // 1067. The marker is placed, yet it is not seen and does not ring.
    runTo(800.0f);
    EXPECT_EQ(objects.count("set:marker@1200"), 1);
    EXPECT_EQ(presentation.count("ringBestRecordSoundEffect"), 0);
    // The view's right edge reaches 1200 when the scroll is 880 and the runner is at 933. The
    // extra 3 units leave room for the frame in which it rings.
    runTo(1200.0f - 320.0f + 53.0f + 3.0f);  // the marker entered the view at its right edge
    EXPECT_EQ(presentation.count("ringBestRecordSoundEffect"), 1);
    EXPECT_TRUE(active().bestRecord.isPassed);
    runTo(1250.0f);
    EXPECT_EQ(presentation.count("ringBestRecordSoundEffect"), 1);
    // At scroll 1280 the marker is 80 units behind the view's left edge and has been removed.
    runTo(1280.0f + 53.0f);
    EXPECT_EQ(objects.count("remove:marker@1200"), 1);
    // Position 0 stands for no marker in the active set.
    EXPECT_EQ(active().bestRecord.positionX, 0);
}

TEST_F(Marker, ABestAtOrBeyondTheCourseEndGetsNoMarker) {
    ground(0.0f, 4000.0f);  // course length 3947
    PrivateUserDefault::setBestRecord(1, 3947);
    start();
    // The window's edge is at 3900 - 53 + 480 = 4327 by now, so a marker at 3947 would have been
    // placed if the best were accepted.
    runTo(3900.0f);
    EXPECT_EQ(objects.count("set:marker@3947"), 0);
}

TEST_F(Marker, AMarkerAlreadyInViewNeverRings) {
    ground(0.0f, 4000.0f);
    PrivateUserDefault::setBestRecord(1, 250);
    start();
    // Column 250 lies inside the opening view of 320, so the marker never crosses the right edge,
    // and that crossing is what rings.
    EXPECT_EQ(objects.count("set:marker@250"), 1);
    runTo(600.0f);
    EXPECT_EQ(presentation.count("ringBestRecordSoundEffect"), 0);
    EXPECT_EQ(objects.count("remove:marker@250"), 1);
}

}  // namespace
