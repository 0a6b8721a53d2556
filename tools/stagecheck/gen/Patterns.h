#pragma once

#include "tools/stagecheck/gen/Track.h"

// Obstacles laid at the track's cursor, each followed by `after` units of plain ground.
// Sizes of the runner that the numbers rely on: a jump rises about 40 units and covers about
// 84; a spring throws about 160 up; the body is 24 high and about 13 wide.
namespace patterns {

inline void gap(Track& t, float width, float after = 260.0f) {
    t.pit(width);
    t.walk(after);
}
inline void blocks(Track& t, int columns, int rows = 1, float after = 260.0f) {
    t.objects().block(t.x(), t.top(), columns, rows);
    t.walk(20.0f * columns + after);
}
// A raised stretch of ground, `rise` higher than the current one, `length` long.
inline void raised(Track& t, float rise, float length, float after = 260.0f) {
    const float height = t.top() - CourseBuilder::kGroundBottom;
    t.stepTo(height + rise);
    t.walk(length);
    t.stepTo(height);
    t.walk(after);
}
inline void triangle(Track& t, float after = 260.0f) {
    t.objects().triangles(t.x() + 11.0f, t.top() + 9.5f, 1);
    t.walk(22.0f + after);
}
inline void spike(Track& t, float after = 260.0f) {
    t.objects().spike(t.x() + 10.5f, t.top() + 10.0f);
    t.walk(21.0f + after);
}
inline void bomb(Track& t, float after = 260.0f) {
    t.objects().bomb(t.x() + 8.5f, t.top() + 10.0f);
    t.walk(17.0f + after);
}
// A bar overhead, high enough to walk under, low enough to bump a jump.
inline void ceiling(Track& t, float width, float after = 200.0f) {
    t.objects().bar(t.x(), t.top() + 36.0f, width);
    t.walk(width + after);
}

}  // namespace patterns

namespace patterns {

// Stepping stones across a pit: `count` scaffolds 64 wide whose tops are level with the
// ground, with `spacing` units of pit between them.
inline void stones(Track& t, int count, float spacing, float after = 260.0f) {
    const float top = t.top();
    float x = t.x() + spacing;
    t.pit(spacing * static_cast<float>(count + 1) + 64.0f * static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        t.objects().scaffold(x, top - 52.0f, 64.0f, 52.0f);
        x += 64.0f + spacing;
    }
    t.walk(after);
}
// A bar walkway over a pit: the bar's top `rise` above the ground, the pit under it.
inline void walkway(Track& t, float rise, float width, float after = 260.0f) {
    const float top = t.top();
    t.walk(40.0f);
    t.objects().bar(t.x(), top + rise - 20.0f, width);
    t.pit(width);
    t.walk(after);
}
// A pit crossed by hopping in the air (multi-jump): nothing to stand on for `width`.
inline void chasm(Track& t, float width, float after = 260.0f) {
    t.pit(width);
    t.walk(after);
}

}  // namespace patterns
