/*
 * Numbers the members of the stage map and of the record maps nested in it; the DataHandler
 * converters turn them into keys. Numbers repeat between enumerations because each record is a map
 * of its own: "1" holds the grounds at stage level but position x inside a ground. Changing a
 * number breaks the match with stage files already written.
 */
#pragma once

// Member names of the stage file: the numbers of these enumerations, written as decimal strings.

enum ObjectsMapKeys {
    OBJECTS_STAGE_ID = 0,
    OBJECTS_GROUNDS = 1,
    OBJECTS_BARS = 2,
    OBJECTS_SCAFFOLDS = 3,
    OBJECTS_BLOCKS = 4,
    OBJECTS_TRIANGLES = 5,
    OBJECTS_SPIKES = 6,
    OBJECTS_BOMBS = 7,
    OBJECTS_GHOSTS = 8,
    OBJECTS_FIRES = 9,
    OBJECTS_MISSILES = 10,
    OBJECTS_SPRINGS = 11,
    // One record, not a collection like its neighbours.
    OBJECTS_GOAL = 12,
    OBJECTS_SWITCHERS = 13,
};

// There is no number for y, which GroundData starts at 118.
enum GroundMapKeys { GROUND_POSITION_X = 1, GROUND_WIDTH = 2, GROUND_HEIGHT = 3 };
enum BarMapKeys { BAR_POSITION_X = 1, BAR_POSITION_Y = 2, BAR_WIDTH = 3 };
enum ScaffoldMapKeys {
    SCAFFOLD_POSITION_X = 1,
    SCAFFOLD_POSITION_Y = 2,
    SCAFFOLD_WIDTH = 3,
    SCAFFOLD_HEIGHT = 4
};
// Columns and rows count cells of 20 x 20 units.
enum BlockMapKeys { BLOCK_POSITION_X = 1, BLOCK_POSITION_Y = 2, BLOCK_COLUMNS = 3, BLOCK_ROWS = 4 };
enum TriangleMapKeys {
    TRIANGLE_POSITION_X = 1,
    TRIANGLE_POSITION_Y = 2,
    TRIANGLE_IS_UPRIGHT = 3,
    TRIANGLE_COUNT = 4
};
enum SpikeMapKeys { SPIKE_POSITION_X = 1, SPIKE_POSITION_Y = 2 };
enum BombMapKeys { BOMB_POSITION_X = 1, BOMB_POSITION_Y = 2 };
enum GhostMapKeys { GHOST_POSITION_X = 1, GHOST_POSITION_Y = 2, GHOST_TYPE = 3 };
enum FireMapKeys { FIRE_POSITION_X = 1, FIRE_POSITION_Y = 2, FIRE_COUNT = 3, FIRE_IS_MOVING = 4 };
enum MissileMapKeys { MISSILE_POSITION_X = 1, MISSILE_POSITION_Y = 2 };
enum SpringMapKeys { SPRING_POSITION_X = 1, SPRING_POSITION_Y = 2 };
enum GoalMapKeys { GOAL_POSITION_X = 1, GOAL_POSITION_Y = 2, GOAL_PARAM = 3 };
// Numbers 5 and 7 stay reserved, so the later members keep theirs.
enum SwitcherMapKeys {
    SWITCHER_POSITION_X = 1,
    SWITCHER_IS_START = 2,
    SWITCHER_ACTION_TYPE = 3,
    SWITCHER_BACKGROUND_TYPE = 4,
    SWITCHER_ENTRANCE_X = 5,  // derived from positionX; never read or written
    SWITCHER_ENTRANCE_Y = 6,
    SWITCHER_EXIT_X = 7,  // derived from positionX; never read or written
    SWITCHER_EXIT_Y = 8,
    SWITCHER_GROUND_KEY = 9,
};
