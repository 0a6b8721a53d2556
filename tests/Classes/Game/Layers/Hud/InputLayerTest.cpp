/*
 * Sends touches and keys through the real event dispatcher to an input layer and compares, as
 * text, what the layer passes on to its target. The table rows are lists of events; deliver()
 * turns each into a dispatcher call, the layer asks its delegate for the target, and the recording
 * target adds a line per call. The rules under test are that only the latest finger down is
 * followed, and that controller keys act as one button pressed at its centre. The last tests cover
 * a target that is absent, repeated presses and the tracked id itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/Game/Layers/Hud/InputLayer.h"
#include "Engine/Scene/Director.h"
#include "tests/support/GameSceneTest.h"

namespace {

// Stands in for the game layer: records what reaches it as "began(x,y)" and the like.
class RecordingTarget : public InputTarget {
  public:
    std::vector<std::string> calls;
    // Key presses are reported at this point, so "(270,60)" in the expected lists marks a key and
    // other coordinates mark a finger.
    Point2D buttonCenter{270.0f, 60.0f};

    void touchBegan(const Point2D& p) override { calls.push_back("began" + at(p)); }
    void touchMoved(const Point2D& p) override { calls.push_back("moved" + at(p)); }
    void touchEnded(const Point2D& p) override { calls.push_back("ended" + at(p)); }
    const Point2D& getButtonCenter() const override { return buttonCenter; }

  private:
    // Cuts the fraction off, which loses nothing here because the events are built from whole
    // numbers.
    static std::string at(const Point2D& p) {
        return "(" + std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(p.y)) + ")";
    }
};

// The screen's side: hands out the target (or nothing).
class TestInputDelegate : public InputLayerDelegate {
  public:
    // Null plays a screen that has no game layer.
    InputTarget* target = nullptr;
    InputTarget* getGameLayer() override { return target; }
};

// One event as the dispatcher delivers it: a phase and its touches (id, x, y); or a key.
struct Event {
    // The first four values index the table of phases in deliver(), so their order must match it,
    // and the key kinds must stay behind them.
    enum Kind { Began, Moved, Ended, Cancelled, KeyDown, KeyUp } kind;
    std::vector<std::vector<int>> touches;  // {id, x, y} each
    pe::KeyCode key = pe::KeyCode::Other;
};

Event touches(Event::Kind kind, std::vector<std::vector<int>> list) {
    return Event{kind, std::move(list)};
}
Event key(Event::Kind kind, pe::KeyCode code) {
    return Event{kind, {}, code};
}

// Goes through the director's dispatcher and not straight to the layer, so the layer's own
// registration for events is tested too.
void deliver(const Event& e) {
    auto& dispatcher = pe::Director::getInstance().getEventDispatcher();
    if (e.kind == Event::KeyDown || e.kind == Event::KeyUp) {
        dispatcher.dispatchKey(e.key, e.kind == Event::KeyDown);
        return;
    }
    std::vector<pe::Touch> list;
    for (const auto& t : e.touches) {
        pe::Touch touch;
        touch.id = t[0];
        // The three locations are equal, so an event carries no movement of its own; a layer that
        // relied on the previous location would see none.
        touch.location = touch.previousLocation = touch.startLocation =
            Point2D(static_cast<float>(t[1]), static_cast<float>(t[2]));
        list.push_back(touch);
    }
    static constexpr pe::TouchPhase kPhases[] = {pe::TouchPhase::Began, pe::TouchPhase::Moved,
                                                 pe::TouchPhase::Ended, pe::TouchPhase::Cancelled};
    // Only touch kinds get this far, as keys have returned above, so the index stays within 0 to
    // 3: Ended is 2 and picks TouchPhase::Ended.
    dispatcher.dispatchTouches(kPhases[e.kind], list);
}

// Events in the order they are sent, and the complete list of calls expected; an extra call fails
// the case as much as a missing one.
struct InputCase {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> forwarded;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

// In TwoFingersInOneEventLastIsTracked both fingers report a began, but finger 2 came last and is
// the one followed. The move of finger 1 alone is dropped, the joint move passes on only (31,41),
// the end of finger 1 is dropped and the end of finger 2 closes the sequence.
const InputCase kInputCases[] = {
    {"OneFingerDownMoveUp",
     {touches(Event::Began, {{0, 10, 20}}), touches(Event::Moved, {{0, 15, 25}}),
      touches(Event::Ended, {{0, 16, 26}})},
     {"began(10,20)", "moved(15,25)", "ended(16,26)"}},
    {"TwoFingersInOneEventLastIsTracked",
     {touches(Event::Began, {{1, 10, 20}, {2, 30, 40}}), touches(Event::Moved, {{1, 11, 21}}),
      touches(Event::Moved, {{1, 12, 22}, {2, 31, 41}}), touches(Event::Ended, {{1, 13, 23}}),
      touches(Event::Ended, {{2, 32, 42}})},
     {"began(10,20)", "began(30,40)", "moved(31,41)", "ended(32,42)"}},
    {"LatestFingerDownWinsAcrossEvents",
     {touches(Event::Began, {{1, 10, 20}}), touches(Event::Began, {{2, 30, 40}}),
      touches(Event::Ended, {{1, 10, 20}}), touches(Event::Ended, {{2, 30, 40}})},
     {"began(10,20)", "began(30,40)", "ended(30,40)"}},
    {"UntrackedMoveAndEndIgnored",
     {touches(Event::Began, {{1, 10, 20}}), touches(Event::Moved, {{3, 50, 60}}),
      touches(Event::Ended, {{3, 50, 60}})},
     {"began(10,20)"}},
    {"CancelledTrackedTouchIsItsEnd",
     {touches(Event::Began, {{1, 10, 20}}), touches(Event::Cancelled, {{1, 12, 22}}),
      touches(Event::Moved, {{1, 13, 23}}), touches(Event::Ended, {{1, 14, 24}})},
     {"began(10,20)", "ended(12,22)"}},
    {"CancelledUntrackedTouchIgnored",
     {touches(Event::Began, {{1, 10, 20}}), touches(Event::Cancelled, {{4, 12, 22}})},
     {"began(10,20)"}},
    // The mouse is id 0: an end whose began this layer never saw (an overlay took it) is not
    // forwarded.
    {"EndWithoutBeganIgnored", {touches(Event::Ended, {{0, 10, 20}})}, {}},
    {"SpacePressAndRelease",
     {key(Event::KeyDown, pe::KeyCode::Space), key(Event::KeyUp, pe::KeyCode::Space)},
     {"began(270,60)", "ended(270,60)"}},
    {"UpAndWPressLikeSpace",
     {key(Event::KeyDown, pe::KeyCode::Up), key(Event::KeyUp, pe::KeyCode::Up),
      key(Event::KeyDown, pe::KeyCode::W), key(Event::KeyUp, pe::KeyCode::W)},
     {"began(270,60)", "ended(270,60)", "began(270,60)", "ended(270,60)"}},
    {"RepeatedPressWhileHeldIgnored",
     {key(Event::KeyDown, pe::KeyCode::Space), key(Event::KeyDown, pe::KeyCode::Space),
      key(Event::KeyDown, pe::KeyCode::Space), key(Event::KeyUp, pe::KeyCode::Space)},
     {"began(270,60)", "ended(270,60)"}},
    {"SecondControllerKeyWhileHeldIgnoredUntilLastRelease",
     {key(Event::KeyDown, pe::KeyCode::Space), key(Event::KeyDown, pe::KeyCode::W),
      key(Event::KeyUp, pe::KeyCode::Space), key(Event::KeyUp, pe::KeyCode::W)},
     {"began(270,60)", "ended(270,60)"}},
    {"ReleaseWithoutPressIgnored", {key(Event::KeyUp, pe::KeyCode::Space)}, {}},
    {"OtherKeysIgnored",
     {key(Event::KeyDown, pe::KeyCode::Escape), key(Event::KeyUp, pe::KeyCode::Escape),
      key(Event::KeyDown, pe::KeyCode::P), key(Event::KeyDown, pe::KeyCode::Enter)},
     {}},
    // A key and a finger are separate inputs: each reports its own end.
    {"KeyAndFingerTogether",
     {key(Event::KeyDown, pe::KeyCode::Space), touches(Event::Began, {{0, 10, 20}}),
      key(Event::KeyUp, pe::KeyCode::Space), touches(Event::Ended, {{0, 10, 20}})},
     {"began(270,60)", "began(10,20)", "ended(270,60)", "ended(10,20)"}},
};

// Puts one input layer on the test scene, wired to a recording target through the delegate. The
// tests change the wiring through delegate_ and read the outcome from target_.
class InputLayerTest : public game::test::GameSceneTest,
                       public ::testing::WithParamInterface<InputCase> {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        auto created = InputLayer::create();
        ASSERT_NE(created, nullptr);
        delegate_.target = &target_;
        created->setDelegate(&delegate_);
        // The scene takes ownership, and layer_ only points at the child it now holds.
        layer_ = scene()->addChild(std::move(created), 2, 2);
    }

    RecordingTarget target_;
    TestInputDelegate delegate_;
    InputLayer* layer_ = nullptr;
};

// The whole list is compared after the last event, so the order of calls counts as well as their
// content.
TEST_P(InputLayerTest, ForwardsTheTrackedTouchAndControllerKeys) {
    for (const Event& e : GetParam().events) {
        deliver(e);
    }
    EXPECT_EQ(target_.calls, GetParam().forwarded);
}

INSTANTIATE_TEST_SUITE_P(Events, InputLayerTest, ::testing::ValuesIn(kInputCases),
                         [](const ::testing::TestParamInfo<InputCase>& p) {
                             return std::string(p.param.name);
                         });

using InputLayerDropTest = InputLayerTest;

// Drops the target first and then the delegate too, so each of the two missing links is met by
// both a touch and a key. Run with TEST_F, so GetParam() has no value here.
TEST_F(InputLayerDropTest, NothingReachesWithoutGameLayerOrDelegate) {
    delegate_.target = nullptr;
    deliver(touches(Event::Began, {{0, 10, 20}}));
    deliver(key(Event::KeyDown, pe::KeyCode::Space));
    layer_->setDelegate(nullptr);
    deliver(touches(Event::Ended, {{0, 10, 20}}));
    deliver(key(Event::KeyUp, pe::KeyCode::Space));
    EXPECT_TRUE(target_.calls.empty());
    // A key pressed while there was no game layer does not end a later press early.
    layer_->setDelegate(&delegate_);
    delegate_.target = &target_;
    // The wiring is whole again, so this release would be passed on if the layer still believed a
    // key was held from the earlier press.
    deliver(key(Event::KeyUp, pe::KeyCode::Space));
    EXPECT_TRUE(target_.calls.empty());
    EXPECT_FALSE(layer_->getIsKeyHeld());
}

// Holds the pairing over many presses: a lost end would leave the button pressed, and a doubled
// began could jump twice.
TEST_F(InputLayerDropTest, EveryKeyPressGivesExactlyOneBeganAndOneEnded) {
    constexpr int kPresses = 25;
    for (int i = 0; i < kPresses; ++i) {
        deliver(key(Event::KeyDown, pe::KeyCode::Space));
        EXPECT_TRUE(layer_->getIsKeyHeld());
        deliver(key(Event::KeyDown, pe::KeyCode::Space));  // auto-repeat
        // A frame passes while the key is down, so the held state has to last from one frame to
        // the next.
        run(1.0f / 60.0f);
        deliver(key(Event::KeyUp, pe::KeyCode::Space));
        EXPECT_FALSE(layer_->getIsKeyHeld());
    }
    int began = 0;
    int ended = 0;
    for (const std::string& c : target_.calls) {
        // rfind() with position 0 can match only at the start, which makes it a test for the
        // prefix.
        began += c.rfind("began", 0) == 0 ? 1 : 0;
        ended += c.rfind("ended", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(began, kPresses);
    EXPECT_EQ(ended, kPresses);
    // The total of 50 rules out calls of another kind, such as a moved. It is an ASSERT because
    // the loop below checks by position.
    ASSERT_EQ(target_.calls.size(), 2u * kPresses);
    for (std::size_t i = 0; i < target_.calls.size(); ++i) {
        // Equal counts alone would let two begans come in a row; even places must be begans and
        // odd places ends.
        EXPECT_EQ(target_.calls[i], i % 2 == 0 ? "began(270,60)" : "ended(270,60)") << i;
    }
}

// Fingers 3 and 5 come down in one event and 5, the last, is followed. When 5 lifts, tracking goes
// back to none and not to finger 3, though that one is still down.
TEST_F(InputLayerDropTest, TrackingStartsWithNoFingerAndFollowsTheLatest) {
    EXPECT_EQ(layer_->getTrackedTouchId(), InputLayer::kNoTouch);
    deliver(touches(Event::Began, {{3, 1, 1}, {5, 2, 2}}));
    EXPECT_EQ(layer_->getTrackedTouchId(), 5);
    deliver(touches(Event::Ended, {{5, 2, 2}}));
    EXPECT_EQ(layer_->getTrackedTouchId(), InputLayer::kNoTouch);
}

}  // namespace
