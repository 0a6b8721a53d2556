// Stages 1 to 4: the single jump, then bars, scaffolds and blocks, then triangles and spikes,
// then the multi-jump area and springs.
#include "tools/stagecheck/gen/Patterns.h"
#include "tools/stagecheck/gen/StageDesigns.h"

using namespace patterns;

namespace {

// Stage 1, about 45 s: short pits, low blocks and low steps, all single jumps.
std::string stage1() {
    CourseBuilder b(1);
    Track t(b, 0, 0, 900.0f);
    gap(t, 36);
    gap(t, 40);
    blocks(t, 1);
    gap(t, 44, 320);
    raised(t, 20, 320);
    blocks(t, 1, 1, 300);
    gap(t, 48);
    blocks(t, 2);
    gap(t, 44, 200);
    gap(t, 44, 320);
    raised(t, 20, 260, 300);
    blocks(t, 1, 1, 160);
    blocks(t, 1, 1, 300);
    gap(t, 52);
    blocks(t, 3, 1, 300);
    gap(t, 50, 200);
    gap(t, 52, 200);
    t.finish();
    return b.toJson();
}

// Stage 2, about 69 s: bars overhead and bar walkways, scaffold stepping stones, block stairs.
std::string stage2() {
    CourseBuilder b(2);
    Track t(b, 0, 0, 900.0f);
    ceiling(t, 144, 260);
    blocks(t, 2);
    walkway(t, 24, 144);
    stones(t, 1, 40);
    ceiling(t, 144, 160);
    gap(t, 40, 300);
    blocks(t, 1, 1, 120);
    blocks(t, 1, 1, 300);
    t.border(0, 2);
    stones(t, 2, 40);
    walkway(t, 28, 144, 300);
    // A stair of blocks: one row, then two rows, then down again.
    b.block(t.x(), t.top(), 3, 1);
    b.block(t.x() + 60, t.top(), 3, 2);
    t.walk(120 + 300);
    ceiling(t, 288, 200);
    stones(t, 3, 44);
    gap(t, 48, 300);
    t.border(0, 1);
    walkway(t, 24, 144, 160);
    walkway(t, 30, 144);
    blocks(t, 2, 1, 140);
    stones(t, 2, 48);
    ceiling(t, 144, 120);
    gap(t, 44, 300);
    t.finish();
    return b.toJson();
}

// Stage 3, about 62 s: triangles and spikes, alone, then after pits and on raised ground.
std::string stage3() {
    CourseBuilder b(3);
    Track t(b, 0, 0, 900.0f);
    triangle(t);
    triangle(t, 320);
    spike(t);
    gap(t, 40, 200);
    triangle(t);
    raised(t, 20, 200, 0);
    spike(t, 300);
    t.border(0, 4);
    // Triangles hanging from a bar: walk under, do not jump.
    b.bar(t.x(), t.top() + 52, 144);
    b.triangles(t.x() + 11, t.top() + 42.5f, 6, false);
    t.walk(144 + 160);
    triangle(t, 200);
    spike(t, 200);
    stones(t, 1, 44);
    b.spike(t.x() + 30, t.top() + 10);
    t.walk(80);
    gap(t, 44, 300);
    blocks(t, 1, 1, 0);
    t.walk(150);
    triangle(t, 300);
    t.border(0, 2);
    spike(t, 180);
    triangle(t, 180);
    gap(t, 48, 200);
    walkway(t, 24, 144, 200);
    spike(t, 160);
    triangle(t, 300);
    stones(t, 2, 44, 300);
    spike(t, 200);
    t.finish();
    return b.toJson();
}

// Stage 4, about 65 s: springs over walls, then the multi-jump area with wide chasms and
// rows of triangles, then single jumps again.
std::string stage4() {
    CourseBuilder b(4);
    Track t(b, 0, 2, 900.0f);
    // A spring in front of a wall too high to jump.
    b.spring(t.x() + 10, t.top() + 11.25f);
    b.block(t.x() + 60, t.top(), 2, 4);
    t.walk(400);
    triangle(t, 260);
    b.spring(t.x() + 10, t.top() + 11.25f);
    b.block(t.x() + 60, t.top(), 2, 5);
    t.walk(400);
    gap(t, 44, 300);
    t.border(1, 0);
    chasm(t, 120);
    chasm(t, 200);
    b.triangles(t.x() + 11, t.top() + 9.5f, 3);
    t.walk(66 + 260);
    chasm(t, 300);
    b.triangles(t.x() + 11, t.top() + 9.5f, 4);
    t.walk(88 + 200);
    chasm(t, 240, 160);
    chasm(t, 240);
    b.triangles(t.x() + 11, t.top() + 9.5f, 5);
    t.walk(110 + 300);
    t.border(0, 1);
    b.spring(t.x() + 10, t.top() + 11.25f);
    b.block(t.x() + 60, t.top(), 2, 4);
    t.walk(400);
    triangle(t, 200);
    gap(t, 48, 200);
    spike(t, 300);
    stones(t, 2, 44, 300);
    walkway(t, 26, 144, 300);
    t.finish();
    return b.toJson();
}

}  // namespace

std::string StageDesigns::stage(int number) {
    switch (number) {
        case 1:
            return stage1();
        case 2:
            return stage2();
        case 3:
            return stage3();
        case 4:
            return stage4();
        default:
            return stageFrom5(number);
    }
}
