#pragma once

#include <cstdint>

// The largest counts and sizes a stage file may give, checked by the stage reader in both its
// modes (the game's and the stage checker's). The counts are what the screen (320 × 480 units)
// can show, so that the per-frame loops over flames, triangles and block cells, and the nodes
// drawn for them, stay as small as the picture: a fire column of 32 flames (15 units each) is as
// high as the screen, and turning it reaches every corner from anywhere on it; a row of 15
// triangles (22 units) and a grid of 16 × 24 blocks (20 units) cover the screen's width and
// height. Real stages use at most 3 flames, 6 triangles and 3 × 12 blocks.
//
// Records are also limited in how close they lie: the streaming window takes at most one object
// of a kind out every fifth frame of play (about 28 per 320 units scrolled in the Extreme mode),
// so more of a kind within one view's width would pile up in the active set faster than they
// leave. At most kMaxRecordsPerView records of one kind (a column's records all count) may have
// their column keys within any kViewWidth units; real stages have at most 3.
//
// Lengths and coordinates are far above anything a real stage uses (slabs 2,900 long, x below
// 11,000) and far below where the geometry's integer products overflow.
struct StageLimits {
    StageLimits() = delete;

    static constexpr std::int32_t kMaxFlames = 32;          // flames in one fire column
    static constexpr std::int32_t kMaxTriangles = 15;       // triangles in one row
    static constexpr std::int32_t kMaxBlockColumns = 16;    // blocks across one grid
    static constexpr std::int32_t kMaxBlockRows = 24;       // blocks up one grid
    static constexpr std::int32_t kViewWidth = 320;         // units: the width of the view
    static constexpr std::int32_t kMaxRecordsPerView = 16;  // of one kind within kViewWidth
    static constexpr float kMaxLength = 100000.0f;          // width or height of a slab, units
    static constexpr float kMaxCoordinate = 1000000.0f;     // |x| and |y| of a position, units
    // Ghost rings take their number of ghosts (at most 24) and radius from the ghost's type, not
    // from the file, so they need no limit of their own.
};
