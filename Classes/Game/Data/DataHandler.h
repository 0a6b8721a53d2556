/*
 * Gives callers one set of overloaded names for work on stage records, where the type of the
 * record argument picks the variant. Stores are ordered maps: a sequence goes from key to record,
 * a matrix from column to an inner map by index. The generic templates do the actual store work,
 * and the overloads taking ObjectsData only choose the member and forward to them. Key queries
 * lean on the map order and report an absent key as -1. No state is held here, so every change
 * lands in the objects passed in.
 */
#pragma once

#include <cstdint>
#include <map>

#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Data/PipeData.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Data/StageReadResult.h"
#include "Classes/Game/Data/UserObjectsData.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Base/VariantValue.h"

// Stateless operations on stage records and stores: geometry, the stage-file conversion in both
// directions, the store operations and key queries, the streaming cursors, the saved best
// distance, and the kinematics of moving hazards. Course units, seconds, degrees.
class DataHandler {
  public:
    DataHandler() = delete;

    // ---- Geometry: size, and anchor as fractions of the size from the bottom-left corner.
    static Size2D getObjectsSize(const GroundData& o);
    static Size2D getObjectsSize(const BarData& o);
    static Size2D getObjectsSize(const ScaffoldData& o);
    static Size2D getObjectsSize(const BlockData& o);
    static Size2D getObjectsSize(const TriangleData& o);
    static Size2D getObjectsSize(const SpikeData& o);
    static Size2D getObjectsSize(const BombData& o);
    static Size2D getObjectsSize(const GhostData& o);
    static Size2D getObjectsSize(const FireData& o);
    static Size2D getObjectsSize(const MissileData& o);
    static Size2D getObjectsSize(const SpringData& o);
    static Size2D getObjectsSize(const GoalData& o);
    static Size2D getObjectsSize(const SwitcherData& o);
    static Size2D getObjectsSize(const PipeData& o);
    // The anchor is relative, so it needs the matching size: (0.5, 0.5) on a 17 x 20 object is the
    // point 8.5 right of and 10 above its bottom-left corner.
    static Point2D getObjectsAnchor(const GroundData& o);
    static Point2D getObjectsAnchor(const BarData& o);
    static Point2D getObjectsAnchor(const ScaffoldData& o);
    static Point2D getObjectsAnchor(const BlockData& o);
    static Point2D getObjectsAnchor(const TriangleData& o);
    static Point2D getObjectsAnchor(const SpikeData& o);
    static Point2D getObjectsAnchor(const BombData& o);
    static Point2D getObjectsAnchor(const GhostData& o);
    static Point2D getObjectsAnchor(const FireData& o);
    static Point2D getObjectsAnchor(const MissileData& o);
    static Point2D getObjectsAnchor(const SpringData& o);
    static Point2D getObjectsAnchor(const GoalData& o);
    static Point2D getObjectsAnchor(const SwitcherData& o);

    static GroundData getDefaultStartGround();
    static SwitcherData getDefaultStartSwitcher();
    // x = 0 doubles as "no goal", so a goal placed at 0 or to the left of it counts as absent.
    static bool isGoalActive(const GoalData& goal) { return goal.position.x > 0.0f; }
    // Zero is also what an unsaved record reads as, so a course without a saved distance has no
    // active marker.
    static bool getIsActive(const BestRecord& record) { return record.positionX > 0; }
    static int convertDataToInt(const BestRecord& record) { return record.positionX; }
    // The inverse of convertDataToInt for positionX only: isPassed is not part of the integer and
    // starts as false, so a loaded marker can ring again.
    static BestRecord convertIntToData(int value) { return BestRecord{value, false}; }

    // ---- Stage file -> records. Each returns false (and leaves a description in the result)
    // when a required member is missing or not an object, or a count or size is beyond
    // StageLimits; convertMapToObjectsData then leaves the stage empty (stage number kept).
    static bool convertMapToObjectsData(const VariantMap& map, ObjectsData& stage);
    // Callers that need the reason for a failure have to use this overload, as the shorter one
    // hands back nothing but the bool.
    static bool convertMapToObjectsData(const VariantMap& map, ObjectsData& stage,
                                        StageReadMode mode, StageReadResult& result);
    static bool convertMapToData(const VariantMap& map, GroundData& out);
    static bool convertMapToData(const VariantMap& map, BarData& out);
    static bool convertMapToData(const VariantMap& map, ScaffoldData& out);
    static bool convertMapToData(const VariantMap& map, BlockData& out);
    static bool convertMapToData(const VariantMap& map, TriangleData& out);
    static bool convertMapToData(const VariantMap& map, SpikeData& out);
    static bool convertMapToData(const VariantMap& map, BombData& out);
    static bool convertMapToData(const VariantMap& map, GhostData& out);
    static bool convertMapToData(const VariantMap& map, FireData& out);
    static bool convertMapToData(const VariantMap& map, MissileData& out);
    static bool convertMapToData(const VariantMap& map, SpringData& out);
    static bool convertMapToData(const VariantMap& map, GoalData& out);
    static bool convertMapToData(const VariantMap& map, SwitcherData& out);
    // Pipes have their own map form: "position_x", "position_y", "direction".
    static bool convertMapToData(const VariantMap& map, PipeData& out);

    template <typename T>
    static DataSequence<T> convertValueMapToDataSequence(const VariantMap& map);
    template <typename T>
    static DataMatrix<T> convertValueMapToDataMatrix(const VariantMap& map);

    // ---- Records -> stage file layout (floats as floats, integers as integers, flags as 0/1).
    static VariantMap convertDataToMap(const GroundData& o);
    static VariantMap convertDataToMap(const BarData& o);
    static VariantMap convertDataToMap(const ScaffoldData& o);
    static VariantMap convertDataToMap(const BlockData& o);
    static VariantMap convertDataToMap(const TriangleData& o);
    static VariantMap convertDataToMap(const SpikeData& o);
    static VariantMap convertDataToMap(const BombData& o);
    static VariantMap convertDataToMap(const GhostData& o);
    static VariantMap convertDataToMap(const FireData& o);
    static VariantMap convertDataToMap(const MissileData& o);
    static VariantMap convertDataToMap(const SpringData& o);
    static VariantMap convertDataToMap(const GoalData& o);
    static VariantMap convertDataToMap(const SwitcherData& o);
    static VariantMap convertDataToMap(const PipeData& o);
    template <typename T>
    static VariantMap convertDataSequenceToValueMap(const DataSequence<T>& sequence);
    template <typename T>
    static VariantMap convertDataMatrixToValueMap(const DataMatrix<T>& matrix);
    static void convertObjectsDataToMap(const ObjectsData& stage, VariantMap& out);

    // ---- Store operations. An insert never replaces a stored record; an erase that empties a
    // column removes the column; erasing from an absent column does nothing.
    template <typename T>
    static void insert(DataSequence<T>& sequence, const T& record, int key) {
        // emplace leaves an existing entry alone: inserting key 3 twice keeps the first record and
        // gives no sign of it. To replace a record, erase its key first.
        sequence.emplace(key, record);
    }
    template <typename T>
    static void insert(DataMatrix<T>& matrix, const T& record, int column, int index) {
        // operator[] creates the column when it is absent, and emplace then gives it a record, so
        // an insert never leaves an empty column behind.
        matrix[column].emplace(index, record);
    }
    template <typename T>
    static void erase(DataSequence<T>& sequence, int key) {
        // An absent key is ignored.
        sequence.erase(key);
    }
    template <typename T>
    static void erase(DataMatrix<T>& matrix, int column, int index) {
        // find rather than operator[], which would create the very column that is being looked
        // for.
        const auto it = matrix.find(column);
        if (it == matrix.end()) {
            return;
        }
        it->second.erase(index);
        // Keeps empty columns out of the matrix. If column 4 holds only index 0, erasing (4, 0)
        // removes column 4 as well. The iterator is not used after this erase.
        if (it->second.empty()) {
            matrix.erase(it);
        }
    }
    template <typename T>
    static bool exist(const DataSequence<T>& sequence, int key) {
        return sequence.find(key) != sequence.end();
    }
    template <typename T>
    static bool exist(const DataMatrix<T>& matrix, int column, int index) {
        const auto it = matrix.find(column);
        // The column is checked first because the end iterator must not be dereferenced.
        return it != matrix.end() && it->second.find(index) != it->second.end();
    }

    // Same rule as the generic insert: a ground already stored under key stays as it is.
    static void insert(ObjectsData& s, const GroundData& o, int key) { insert(s.grounds, o, key); }
    static void insert(ObjectsData& s, const SwitcherData& o, int key) {
        insert(s.switchers, o, key);
    }
    // The unnamed record only selects the overload; its contents are never read, so a default-made
    // one will do.
    static void erase(ObjectsData& s, const GroundData&, int key) { erase(s.grounds, key); }
    static void erase(ObjectsData& s, const SwitcherData&, int key) { erase(s.switchers, key); }
    static bool exist(const ObjectsData& s, const GroundData&, int key) {
        return exist(s.grounds, key);
    }
    static bool exist(const ObjectsData& s, const SwitcherData&, int key) {
        return exist(s.switchers, key);
    }
    // A stage has a single goal, so there is no key and, unlike the keyed inserts, this overwrites
    // the goal already there.
    static void insert(ObjectsData& s, const GoalData& goal) { s.goal = goal; }

// Generates the store functions for one record type kept in a matrix. In matrixOf the pointer is a
// type tag that is never dereferenced, so generic code can pass a null const T* to reach the
// matrix of T. The mutable version returns a reference into the stage, valid only as long as the
// stage lives.
#define PLOVANTIS_MATRIX_STORE_OPS(Type, member)                                  \
    static void insert(ObjectsData& s, const Type& o, int column, int index) {    \
        insert(s.member, o, column, index);                                       \
    }                                                                             \
    static void erase(ObjectsData& s, const Type&, int column, int index) {       \
        erase(s.member, column, index);                                           \
    }                                                                             \
    static bool exist(const ObjectsData& s, const Type&, int column, int index) { \
        return exist(s.member, column, index);                                    \
    }                                                                             \
    static DataMatrix<Type>& matrixOf(ObjectsData& s, const Type*) {              \
        return s.member;                                                          \
    }                                                                             \
    static const DataMatrix<Type>& matrixOf(const ObjectsData& s, const Type*) {  \
        return s.member;                                                          \
    }

    // Pairs each type with its member. A mismatched pair does not compile, because insert would
    // deduce two different types for T. A new matrix record needs a line here before the overloads
    // above accept it.
    PLOVANTIS_MATRIX_STORE_OPS(BarData, bars)
    PLOVANTIS_MATRIX_STORE_OPS(ScaffoldData, scaffolds)
    PLOVANTIS_MATRIX_STORE_OPS(BlockData, blocks)
    PLOVANTIS_MATRIX_STORE_OPS(TriangleData, triangles)
    PLOVANTIS_MATRIX_STORE_OPS(SpikeData, spikes)
    PLOVANTIS_MATRIX_STORE_OPS(BombData, bombs)
    PLOVANTIS_MATRIX_STORE_OPS(GhostData, ghosts)
    PLOVANTIS_MATRIX_STORE_OPS(FireData, fires)
    PLOVANTIS_MATRIX_STORE_OPS(MissileData, missiles)
    PLOVANTIS_MATRIX_STORE_OPS(SpringData, springs)
#undef PLOVANTIS_MATRIX_STORE_OPS

    // ---- Key queries; -1 when nothing qualifies. Matrix queries skip empty columns.
    template <typename T>
    static int getFirstKey(const DataSequence<T>& sequence) {
        // The map is ordered, so begin() is the smallest key. As -1 means "none", keys are
        // expected not to be negative.
        return sequence.empty() ? -1 : sequence.begin()->first;
    }
    template <typename T>
    static int getFirstKey(const DataMatrix<T>& matrix) {
        // Returns the column, not an index inside it. Columns come in ascending order, so the
        // first one with a record is the lowest.
        for (const auto& [column, inner] : matrix) {
            if (!inner.empty()) {
                return column;
            }
        }
        return -1;
    }
    template <typename T>
    static int getMinKey(const DataMatrix<T>& matrix, int from) {
        // lower_bound includes from itself. With filled columns 2, 5 and 9, from 3 gives 5, from 5
        // gives 5 and from 10 gives -1. An empty column is passed over in favour of the next.
        for (auto it = matrix.lower_bound(from); it != matrix.end(); ++it) {
            if (!it->second.empty()) {
                return it->first;
            }
        }
        return -1;
    }
    static int getMinKey(const DataSequence<SwitcherData>& switchers, int from) {
        // No search for a filled entry is needed, since each key holds a record directly: with
        // keys 0, 5 and 12, from 6 gives 12.
        const auto it = switchers.lower_bound(from);
        return it == switchers.end() ? -1 : it->first;
    }

    // ---- Cursors.
    static bool initObjectsData(const ObjectsData& stage, UserObjectsData& cursors);
    // Restart at an area border: from is the border's switcher key. Without a switcher at or
    // after from, the switcher cursor is -1 and the grounds start at the ground under from.
    static bool initObjectsDataFromMiddle(const ObjectsData& stage, UserObjectsData& cursors,
                                          int from);
    static bool initObjectsData(ObjectsData& stage);

    // ---- Best distance, saved under stageId + mode x 10 in whole units.
    static int setBestRecord(UserObjectsData& cursors);
    // Mode 1 and stage 3 share the number 1 x 10 + 3 = 13. The numbers stay distinct between modes
    // only while stage numbers are below 10.
    static bool saveBestRecord(const UserObjectsData& cursors, const PlayerData& player);

    // ---- Kinematics (initial state when read, weighted initial state, per-frame steps).
    static void initBufferData(GhostData& ghost);
    // A fire's collision test reads currentY only when isMoving is set and the stored position
    // otherwise, so both must be in a valid state before the first test.
    static void initBufferData(FireData& fire);
    static void initBufferData(MissileData& missile);
    static void initBufferDataWithWeight(GhostData& ghost, float weight);
    static void initBufferDataWithWeight(MissileData& missile, float weight);
    static void driftGhost(GhostData& ghost, float dt, float weight);
    static void turnGhost(GhostData& ghost, float dt);
    static void moveFire(FireData& fire, float dt, float weight);
    // The collision test places a missile at currentX, so the order of this step and the test
    // within a frame decides which position is judged.
    static void moveMissile(MissileData& missile, float dt, float weight);
    // index selects one ghost of the ring. The collision test calls this for 0 up to angles.size()
    // - 1, so it must agree with wherever the ghosts are drawn.
    static Point2D calcGhostPosition(const GhostData& ghost, int index);
};

#include "Classes/Game/Data/DataHandlerConversion.inl"
