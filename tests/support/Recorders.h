/*
 * Turns the calls of a simulated run into lists and counters that a test can compare afterwards.
 * The presentation recorder notes a call and, for most of them, passes it on to the headless base
 * so that the run continues; the objects and background recorders end the call there. Each `calls`
 * list keeps the order within its own recorder, but nothing relates the order of one recorder to
 * another. Scrolls, distances and percentages have lists of their own and do not appear in
 * `calls`.
 */
#pragma once
// Delegates that record what the run simulation tells the screen, for run and unit tests.

#include <functional>
#include <string>
#include <vector>

#include "Classes/Game/Manager/DMBackDelegate.h"
#include "Classes/Game/Manager/DMObjectsDelegate.h"
#include "Classes/Game/Manager/HeadlessPresentation.h"

// The headless presentation (so movies run to their end), recording every call in order as
// "name" or "name:argument".
class RecordingPresentation : public HeadlessPresentation {
  public:
    using HeadlessPresentation::HeadlessPresentation;

    std::vector<std::string> calls;
    // Entry n belongs to the nth "showDamageEffect" in `calls`, which carries no position itself;
    // darkLayers pairs with "showDarkLayer" in the same way.
    std::vector<Point2D> damageEffects;  // view positions
    std::vector<Point2D> darkLayers;     // view positions
    std::vector<float> percentages;
    std::vector<int> switchTexts;
    std::function<void()> onKill;  // runs inside killPlayer

    // Matches the whole string, argument included: after movePlayer(3), count("movePlayer:3") is 1
    // but count("movePlayer") is 0.
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

    // Recorded only, not passed on to HeadlessPresentation; the same holds for showSwitchText and
    // onReportStartEndingMovie.
    void initBackGrounds(int type) override {
        calls.push_back("initBackGrounds:" + std::to_string(type));
    }
    void animatePlayer(int code) override {
        // Noted before the base runs, so any call the base sets off in turn is listed after the
        // one that caused it.
        calls.push_back("animatePlayer:" + std::to_string(code));
        HeadlessPresentation::animatePlayer(code);
    }
    void movePlayer(int code) override {
        calls.push_back("movePlayer:" + std::to_string(code));
        HeadlessPresentation::movePlayer(code);
    }
    void killPlayer() override {
        calls.push_back("killPlayer");
        // Runs after the call is recorded and before the base handles the kill, so a test can look
        // at the state in between. The check is needed because calling an empty std::function
        // throws.
        if (onKill) {
            onKill();
        }
        HeadlessPresentation::killPlayer();
    }
    void boundPlayer() override {
        calls.push_back("boundPlayer");
        HeadlessPresentation::boundPlayer();
    }
    void reachPlayerGoal() override {
        calls.push_back("reachPlayerGoal");
        HeadlessPresentation::reachPlayerGoal();
    }
    void updatePercentage(float percent) override {
        // Kept out of `calls`, so a test that compares that list need not allow for progress
        // updates.
        percentages.push_back(percent);
        HeadlessPresentation::updatePercentage(percent);
    }
    void showSwitchText(int actionType) override {
        calls.push_back("showSwitchText:" + std::to_string(actionType));
        // The number is kept as well as the string above, so tests can compare action types
        // without parsing text.
        switchTexts.push_back(actionType);
    }
    void showDamageEffect(const Point2D& p) override {
        calls.push_back("showDamageEffect");
        damageEffects.push_back(p);
        HeadlessPresentation::showDamageEffect(p);
    }
    void ringBestRecordSoundEffect() override {
        calls.push_back("ringBestRecordSoundEffect");
        HeadlessPresentation::ringBestRecordSoundEffect();
    }
    void showDarkLayer(const Point2D& p) override {
        calls.push_back("showDarkLayer");
        darkLayers.push_back(p);
        HeadlessPresentation::showDarkLayer(p);
    }
    void onReportStartEndingMovie() override { calls.push_back("onReportStartEndingMovie"); }
};

// Records the objects layer's calls as "set:<kind>@x" / "remove:<kind>@x" and the others by name.
class RecordingObjects : public DMObjectsDelegate {
  public:
    std::vector<std::string> calls;
    std::vector<float> scrolls;
    // Counts setObject calls of all kinds together. Removals do not lower it, so it is not the
    // number of objects present.
    int sets = 0;

    // The kind and x are part of the match, as in count("set:goal@2400").
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

    void scrollObjects(float scrolled) override { scrolls.push_back(scrolled); }
// Each use defines the setObject and removeObject overloads for one type. `xExpr` is evaluated
// inside them and must name the parameter `o`; it is an argument because switchers and markers
// have positionX instead of position.x. The int cast drops the fraction, so a triangle at 203.5 is
// recorded as "set:triangle@203", and two objects of a kind less than one unit apart can give the
// same string.
#define PLOVANTIS_RECORD_KIND(Type, name, xExpr)                                           \
    void setObject(const Type& o) override {                                               \
        ++sets;                                                                            \
        calls.push_back(std::string("set:") + name + "@" + std::to_string(int(xExpr)));    \
    }                                                                                      \
    void removeObject(const Type& o) override {                                            \
        calls.push_back(std::string("remove:") + name + "@" + std::to_string(int(xExpr))); \
    }
    PLOVANTIS_RECORD_KIND(GroundData, "ground", o.position.x)
    PLOVANTIS_RECORD_KIND(BarData, "bar", o.position.x)
    PLOVANTIS_RECORD_KIND(ScaffoldData, "scaffold", o.position.x)
    PLOVANTIS_RECORD_KIND(BlockData, "block", o.position.x)
    PLOVANTIS_RECORD_KIND(TriangleData, "triangle", o.position.x)
    PLOVANTIS_RECORD_KIND(SpikeData, "spike", o.position.x)
    PLOVANTIS_RECORD_KIND(BombData, "bomb", o.position.x)
    PLOVANTIS_RECORD_KIND(GhostData, "ghost", o.position.x)
    PLOVANTIS_RECORD_KIND(FireData, "fire", o.position.x)
    PLOVANTIS_RECORD_KIND(MissileData, "missile", o.position.x)
    PLOVANTIS_RECORD_KIND(SpringData, "spring", o.position.x)
    PLOVANTIS_RECORD_KIND(GoalData, "goal", o.position.x)
    PLOVANTIS_RECORD_KIND(SwitcherData, "switcher", o.positionX)
    PLOVANTIS_RECORD_KIND(BestRecord, "marker", o.positionX)
#undef PLOVANTIS_RECORD_KIND
    void driftGhost(const GhostData&) override {
        // No x here, so calls for different ghosts give equal entries and count("driftGhost") is
        // the total over all of them. The turn, fire and missile entries work the same way.
        calls.push_back("driftGhost");
    }
    void hideGhost(const GhostData& o) override {
        // With x, cut to a whole number as in the macro, so a test can tell which ghost was
        // hidden.
        calls.push_back("hideGhost@" + std::to_string(int(o.position.x)));
    }
    void showGhost(const GhostData& o) override {
        calls.push_back("showGhost@" + std::to_string(int(o.position.x)));
    }
    void turnGhost(const GhostData&) override {
        calls.push_back("turnGhost");
    }
    void moveFire(const FireData&) override {
        calls.push_back("moveFire");
    }
    void moveMissile(const MissileData&) override {
        calls.push_back("moveMissile");
    }
    void expandSpring(const SpringData& o) override {
        calls.push_back("expandSpring@" + std::to_string(int(o.position.x)));
    }
    void showJumpEffect(const Point2D&) override {
        calls.push_back("showJumpEffect");
    }
    void showFlyEffect(const Point2D&, bool) override {
        // Neither the position nor the flag is kept; a test can see only that the effect was asked
        // for, and when among the other calls.
        calls.push_back("showFlyEffect");
    }
};

// Keeps one list per kind of call, so the order between layer changes and movements is not
// recorded.
class RecordingBack : public DMBackDelegate {
  public:
    std::vector<int> nextLayers;
    std::vector<float> distances;
    int updates = 0;
    // Only the number of updates is kept; both arguments are dropped.
    void update(float, float) override { ++updates; }
    void setNextLayer(int type) override { nextLayers.push_back(type); }
    void moveLayers(float distance) override { distances.push_back(distance); }
};
