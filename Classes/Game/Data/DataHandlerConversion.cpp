/*
 * Converts stages between typed records and the nested VariantMap form of the stage file. Reading
 * is handed to a StageReader: the short overload asks for lenient mode and drops the report, the
 * longer one lets the caller choose the mode and receive the report. Writing builds a map per
 * record, and convertObjectsDataToMap gathers these under the stage's own keys. Keys are MapKeys
 * numbers as decimal strings, except in PipeData, which uses words. Run-time fields such as
 * currentX are left out of the maps.
 */
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/MapKeys.h"

namespace {

// Turns a MapKeys number into its map key, so OBJECTS_MISSILES (10) becomes "10".
std::string key(int k) {
    return std::to_string(k);
}
VariantValue number(float v) {
    return VariantValue(v);
}
VariantValue integer(int v) {
    return VariantValue(v);
}
// Stores a bool as the integer 1 or 0, so a flag has the same kind of value in the map as a count.
VariantValue flag(bool v) {
    return VariantValue(v ? 1 : 0);
}

}  // namespace

bool DataHandler::convertMapToObjectsData(const VariantMap& map, ObjectsData& stage) {
    StageReadResult ignored;
    return convertMapToObjectsData(map, stage, StageReadMode::Lenient, ignored);
}

bool DataHandler::convertMapToObjectsData(const VariantMap& map, ObjectsData& stage,
                                          StageReadMode mode, StageReadResult& result) {
    StageReader reader(mode);
    const bool ok = reader.readStage(map, stage);
    // The report is handed out whether or not the read succeeded, so a caller can look at result
    // after a false return too.
    result = reader.result();
    return ok;
}

// Defines one convertMapToData overload per record type. Each call makes its own lenient
// StageReader, so no reader state carries over from one record to the next. The reader's report is
// lost with it, which leaves the bool as the sign of failure. A new record type needs a line in
// this list and a readRecord that accepts it.
#define PLOVANTIS_RECORD_READER(Type)                                      \
    bool DataHandler::convertMapToData(const VariantMap& map, Type& out) { \
        StageReader reader(StageReadMode::Lenient);                        \
        return reader.readRecord(map, out);                                \
    }
PLOVANTIS_RECORD_READER(GroundData)
PLOVANTIS_RECORD_READER(BarData)
PLOVANTIS_RECORD_READER(ScaffoldData)
PLOVANTIS_RECORD_READER(BlockData)
PLOVANTIS_RECORD_READER(TriangleData)
PLOVANTIS_RECORD_READER(SpikeData)
PLOVANTIS_RECORD_READER(BombData)
PLOVANTIS_RECORD_READER(GhostData)
PLOVANTIS_RECORD_READER(FireData)
PLOVANTIS_RECORD_READER(MissileData)
PLOVANTIS_RECORD_READER(SpringData)
PLOVANTIS_RECORD_READER(GoalData)
PLOVANTIS_RECORD_READER(SwitcherData)
PLOVANTIS_RECORD_READER(PipeData)
#undef PLOVANTIS_RECORD_READER

VariantMap DataHandler::convertDataToMap(const GroundData& o) {
    // The y is left out because a ground's bottom sits at a fixed 118.
    return {{key(GROUND_POSITION_X), number(o.position.x)},
            {key(GROUND_WIDTH), number(o.size.width)},
            {key(GROUND_HEIGHT), number(o.size.height)}};
}

VariantMap DataHandler::convertDataToMap(const BarData& o) {
    return {{key(BAR_POSITION_X), number(o.position.x)},
            {key(BAR_POSITION_Y), number(o.position.y)},
            {key(BAR_WIDTH), number(o.size.width)}};
}

VariantMap DataHandler::convertDataToMap(const ScaffoldData& o) {
    return {{key(SCAFFOLD_POSITION_X), number(o.position.x)},
            {key(SCAFFOLD_POSITION_Y), number(o.position.y)},
            {key(SCAFFOLD_WIDTH), number(o.size.width)},
            {key(SCAFFOLD_HEIGHT), number(o.size.height)}};
}

VariantMap DataHandler::convertDataToMap(const BlockData& o) {
    // The extent is kept in cells, not units; getObjectsSize turns 3 columns by 2 rows into 60 x
    // 40.
    return {{key(BLOCK_POSITION_X), number(o.position.x)},
            {key(BLOCK_POSITION_Y), number(o.position.y)},
            {key(BLOCK_COLUMNS), integer(o.columns)},
            {key(BLOCK_ROWS), integer(o.rows)}};
}

VariantMap DataHandler::convertDataToMap(const TriangleData& o) {
    return {{key(TRIANGLE_POSITION_X), number(o.position.x)},
            {key(TRIANGLE_POSITION_Y), number(o.position.y)},
            {key(TRIANGLE_IS_UPRIGHT), flag(o.isUpright)},
            {key(TRIANGLE_COUNT), integer(o.count)}};
}

VariantMap DataHandler::convertDataToMap(const SpikeData& o) {
    return {{key(SPIKE_POSITION_X), number(o.position.x)},
            {key(SPIKE_POSITION_Y), number(o.position.y)}};
}

VariantMap DataHandler::convertDataToMap(const BombData& o) {
    return {{key(BOMB_POSITION_X), number(o.position.x)},
            {key(BOMB_POSITION_Y), number(o.position.y)}};
}

VariantMap DataHandler::convertDataToMap(const GhostData& o) {
    // Radius, angles and speeds are not written, since initBufferData derives them from type and
    // position.
    return {{key(GHOST_POSITION_X), number(o.position.x)},
            {key(GHOST_POSITION_Y), number(o.position.y)},
            {key(GHOST_TYPE), integer(o.type)}};
}

VariantMap DataHandler::convertDataToMap(const FireData& o) {
    // These fields are enough to rebuild the motion: when isMoving is set, initBufferData fills
    // currentY from position and sets velocityY.
    return {{key(FIRE_POSITION_X), number(o.position.x)},
            {key(FIRE_POSITION_Y), number(o.position.y)},
            {key(FIRE_COUNT), integer(o.count)},
            {key(FIRE_IS_MOVING), flag(o.isMoving)}};
}

VariantMap DataHandler::convertDataToMap(const MissileData& o) {
    return {{key(MISSILE_POSITION_X), number(o.position.x)},
            {key(MISSILE_POSITION_Y), number(o.position.y)}};
}

VariantMap DataHandler::convertDataToMap(const SpringData& o) {
    return {{key(SPRING_POSITION_X), number(o.position.x)},
            {key(SPRING_POSITION_Y), number(o.position.y)}};
}

VariantMap DataHandler::convertDataToMap(const GoalData& o) {
    return {{key(GOAL_POSITION_X), number(o.position.x)},
            {key(GOAL_POSITION_Y), number(o.position.y)},
            {key(GOAL_PARAM), integer(o.param)}};
}

VariantMap DataHandler::convertDataToMap(const SwitcherData& o) {
    // Entrance and exit x are not written, as they follow from positionX. groundKey ties the
    // switcher to a ground column, and initObjectsDataFromMiddle relies on it.
    return {{key(SWITCHER_POSITION_X), number(o.positionX)},
            {key(SWITCHER_IS_START), flag(o.isStart)},
            {key(SWITCHER_ACTION_TYPE), integer(o.actionType)},
            {key(SWITCHER_BACKGROUND_TYPE), integer(o.backgroundType)},
            {key(SWITCHER_ENTRANCE_Y), number(o.entrancePosition.y)},
            {key(SWITCHER_EXIT_Y), number(o.exitPosition.y)},
            {key(SWITCHER_GROUND_KEY), integer(o.groundKey)}};
}

VariantMap DataHandler::convertDataToMap(const PipeData& o) {
    return {{"position_x", number(o.position.x)},
            {"position_y", number(o.position.y)},
            {"direction", integer(o.direction)}};
}

void DataHandler::convertObjectsDataToMap(const ObjectsData& stage, VariantMap& out) {
    // Emptying first matters: emplace keeps an existing entry, so a stale key in out would win
    // over the new value.
    out.clear();
    out.emplace(key(OBJECTS_STAGE_ID), integer(stage.stageId));
    // Grounds and switchers go through the sequence helper and the goal is a single record; the
    // ten kinds from bars to springs go through the matrix helper.
    out.emplace(key(OBJECTS_GROUNDS), VariantValue(convertDataSequenceToValueMap(stage.grounds)));
    out.emplace(key(OBJECTS_BARS), VariantValue(convertDataMatrixToValueMap(stage.bars)));
    out.emplace(key(OBJECTS_SCAFFOLDS), VariantValue(convertDataMatrixToValueMap(stage.scaffolds)));
    out.emplace(key(OBJECTS_BLOCKS), VariantValue(convertDataMatrixToValueMap(stage.blocks)));
    out.emplace(key(OBJECTS_TRIANGLES), VariantValue(convertDataMatrixToValueMap(stage.triangles)));
    out.emplace(key(OBJECTS_SPIKES), VariantValue(convertDataMatrixToValueMap(stage.spikes)));
    out.emplace(key(OBJECTS_BOMBS), VariantValue(convertDataMatrixToValueMap(stage.bombs)));
    out.emplace(key(OBJECTS_GHOSTS), VariantValue(convertDataMatrixToValueMap(stage.ghosts)));
    out.emplace(key(OBJECTS_FIRES), VariantValue(convertDataMatrixToValueMap(stage.fires)));
    out.emplace(key(OBJECTS_MISSILES), VariantValue(convertDataMatrixToValueMap(stage.missiles)));
    out.emplace(key(OBJECTS_SPRINGS), VariantValue(convertDataMatrixToValueMap(stage.springs)));
    out.emplace(key(OBJECTS_GOAL), VariantValue(convertDataToMap(stage.goal)));
    out.emplace(key(OBJECTS_SWITCHERS),
                VariantValue(convertDataSequenceToValueMap(stage.switchers)));
}
