// Stages 5 to 8: bombs and still ghosts; the fly area with drifting and hiding ghosts; fire
// columns and missiles; ghost rings and everything together.
#include "tools/stagecheck/gen/Patterns.h"
#include "tools/stagecheck/gen/StageDesigns.h"

using namespace patterns;

namespace {

// A fly stretch: gates `spacing` apart, each a pillar of blocks `rows` high standing on the
// ground and one hanging from the top, leaving an opening `opening` high above the low one.
// The ground runs on under the whole stretch: a runner that sinks too early lands and walks,
// and every landing ends the effect of the presses before it, so that a press's error (a
// frame late on a slow display) never carries on to the next gate.
void flyway(Track& t, std::initializer_list<int> rows, float spacing, float opening) {
    constexpr float kPillar = 40.0f;  // two blocks wide
    t.walk(200);
    for (int below : rows) {
        t.walk(spacing - kPillar);
        const float top = t.top();
        const float high = top + 20.0f * static_cast<float>(below) + opening;
        if (below > 0) {
            t.objects().block(t.x(), top, 2, below);
        }
        t.objects().block(t.x(), high, 2, static_cast<int>((580.0f - high) / 20.0f) + 1);
        t.walk(kPillar);
    }
    t.walk(300);
}

// Stage 5, about 64 s: bombs on the ground and over pits, still ghosts above the path, and a
// multi-jump area between them.
std::string stage5() {
    CourseBuilder b(5);
    Track t(b, 0, 1, 900.0f);
    bomb(t);
    b.ghost(t.x() + 40, t.top() + 44, 0);  // walk under it; a jump here would meet it
    t.walk(300);
    bomb(t, 200);
    gap(t, 44, 200);
    b.ghost(t.x() + 30, t.top() + 80, 0);  // high over a bomb: jump low and early
    bomb(t, 300);
    spike(t, 200);
    b.bomb(t.x() + 20, t.top() + 60);  // a bomb floating over a pit
    gap(t, 48, 300);
    t.border(1, 3);
    chasm(t, 160);
    b.ghost(t.x() + 120, t.top() + 110, 0);
    chasm(t, 260);
    b.bomb(t.x() + 40, t.top() + 10);
    b.bomb(t.x() + 150, t.top() + 10);
    t.walk(400);
    b.ghost(t.x() + 60, t.top() + 40, 0);
    b.ghost(t.x() + 300, t.top() + 130, 0);
    t.walk(200);
    chasm(t, 300);
    triangle(t, 300);
    t.border(0, 4);
    bomb(t, 200);
    b.ghost(t.x() + 40, t.top() + 44, 0);
    t.walk(200);
    triangle(t, 200);
    gap(t, 48, 200);
    bomb(t, 200);
    stones(t, 2, 44, 200);
    b.ghost(t.x() + 60, t.top() + 44, 0);
    t.walk(300);
    walkway(t, 24, 144, 300);
    t.finish();
    return b.toJson();
}

// Stage 6, about 66 s: hiding and drifting ghosts on foot, then the fly area.
std::string stage6() {
    CourseBuilder b(6);
    Track t(b, 0, 0, 900.0f);
    b.ghost(t.x() + 10, t.top() + 10, 11);  // vanishes as it comes near: remember it
    t.walk(400);
    b.ghost(t.x() + 10, t.top() + 40, 1);  // drifts above the path
    t.walk(400);
    triangle(t, 200);
    b.ghost(t.x() + 10, t.top() + 10, 11);
    t.walk(300);
    gap(t, 44, 300);
    t.border(2, 2);
    t.walk(200);
    flyway(t, {1, 2, 1, 3, 2}, 340, 140);
    b.ghost(t.x() + 120, t.top() + 60, 1);
    flyway(t, {2, 1, 2}, 340, 140);
    t.border(0, 1);
    b.ghost(t.x() + 10, t.top() + 10, 11);
    t.walk(300);
    b.ghost(t.x() + 10, t.top() + 44, 1);
    t.walk(300);
    gap(t, 48, 200);
    b.ghost(t.x() + 10, t.top() + 10, 11);
    t.walk(300);
    triangle(t, 300);
    t.finish();
    return b.toJson();
}

// Stage 7, about 62 s: still fire, moving fire, missiles; a fly area with moving fire.
std::string stage7() {
    CourseBuilder b(7);
    Track t(b, 0, 3, 900.0f);
    b.fire(t.x() + 10, t.top(), 1, false);
    t.walk(300);
    b.fire(t.x() + 10, t.top() + 44, 3, false);  // hangs above the path: walk under
    t.walk(300);
    b.missile(t.x() + 200, t.top() + 10);  // at walking height: jump it
    t.walk(500);
    b.fire(t.x() + 10, 145, 3, true);
    t.walk(400);
    b.missile(t.x() + 200, t.top() + 48);  // above the head: do not jump
    t.walk(500);
    gap(t, 44, 300);
    t.border(2, 4);
    t.walk(100);
    flyway(t, {2, 5, 3, 4}, 320, 130);
    b.fire(t.x() + 100, 300, 2, true);
    b.missile(t.x() + 300, 300);
    t.walk(500);
    t.border(1, 0);
    chasm(t, 160);
    b.fire(t.x() + 10, t.top(), 1, false);
    t.walk(300);
    chasm(t, 240);
    b.missile(t.x() + 200, t.top() + 48);  // above the head: land and walk under it
    t.walk(500);
    t.finish();
    return b.toJson();
}

// Stage 8, about 81 s: ghost rings, and every hazard once more.
std::string stage8() {
    CourseBuilder b(8);
    Track t(b, 0, 4, 900.0f);
    b.ghost(t.x() + 100, t.top() + 110, 21);  // a small ring above the path
    t.walk(400);
    bomb(t, 200);
    b.ghost(t.x() + 10, t.top() + 10, 11);
    t.walk(300);
    gap(t, 48, 100);
    spike(t, 200);  // early: a spike leaves a narrow window, and windows must widen late on
    t.border(2, 1);
    t.walk(200);
    flyway(t, {3, 5}, 320, 120);
    b.ghost(t.x() + 400, 360, 22);  // a ring to fly through
    t.walk(900);
    t.border(1, 3);
    chasm(t, 160);
    b.missile(t.x() + 200, t.top() + 10);
    t.walk(400);
    chasm(t, 240);
    t.border(0, 0);
    blocks(t, 1, 1, 200);  // can be landed on: a wide window this late in the stage
    b.fire(t.x() + 10, t.top(), 1, false);
    t.walk(300);
    stones(t, 2, 44, 300);
    b.ghost(t.x() + 10, t.top() + 40, 1);
    t.walk(400);
    t.border(2, 2);
    t.walk(200);
    b.ghost(t.x() + 400, 360, 23);
    t.walk(900);
    t.finish();
    return b.toJson();
}

}  // namespace

std::string StageDesigns::stageFrom5(int number) {
    switch (number) {
        case 5:
            return stage5();
        case 6:
            return stage6();
        case 7:
            return stage7();
        default:
            return stage8();
    }
}
