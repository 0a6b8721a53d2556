#pragma once

#include <cstdint>

// The largest counts and sizes a stage file may give, checked by the stage reader in both its
// modes (the game's and the stage checker's). Each is far above anything a real stage uses
// (at most 3 flames, 6 triangles, 3 x 12 blocks, slabs 2,900 long, x below 11,000) and far below
// where the geometry's integer products (15 count, 22 count, 20 columns, 20 rows) overflow or a
// loop over flames, triangles or block cells in every frame would stall a run.
struct StageLimits {
    StageLimits() = delete;

    static constexpr std::int32_t kMaxFlames = 1000;        // flames in one fire column
    static constexpr std::int32_t kMaxTriangles = 1000;     // triangles in one row
    static constexpr std::int32_t kMaxBlockColumns = 1000;  // blocks across one grid
    static constexpr std::int32_t kMaxBlockRows = 1000;     // blocks up one grid
    static constexpr float kMaxLength = 100000.0f;          // width or height of a slab, units
    static constexpr float kMaxCoordinate = 1000000.0f;     // |x| and |y| of a position, units
    // Ghost rings take their number of ghosts (at most 24) and radius from the ghost's type, not
    // from the file, so they need no limit of their own.
};
