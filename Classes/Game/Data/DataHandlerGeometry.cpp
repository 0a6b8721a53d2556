/*
 * Gives each kind of stage object its size in units and its anchor, the fraction of that size at
 * which position lies, and builds the default ground and switcher for the start of a stage. The
 * argument's record type picks the overload. Size and anchor of a record belong together: position
 * minus anchor times size is the bottom-left corner, so changing one alone shifts the object.
 * Sizes that depend on a count, radius or grid are computed from the record; the others are
 * constants.
 */
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/StageCodes.h"

Size2D DataHandler::getObjectsSize(const GroundData& o) {
    return o.size;
}
Size2D DataHandler::getObjectsSize(const BarData& o) {
    return o.size;
}
Size2D DataHandler::getObjectsSize(const ScaffoldData& o) {
    return o.size;
}
Size2D DataHandler::getObjectsSize(const BlockData& o) {
    // Computed in integers, then converted.
    return Size2D(static_cast<float>(20 * o.columns), static_cast<float>(20 * o.rows));
}
// Triangles stand side by side, 22 wide each: a count of 3 gives 66 x 19, and a count of 0 gives
// zero width.
Size2D DataHandler::getObjectsSize(const TriangleData& o) {
    return Size2D(static_cast<float>(22 * o.count), 19.0f);
}
Size2D DataHandler::getObjectsSize(const SpikeData&) {
    return Size2D(21.0f, 20.0f);
}
Size2D DataHandler::getObjectsSize(const BombData&) {
    return Size2D(17.0f, 20.0f);
}
// A ring's box encloses the whole circle plus half a ghost on each side, so radius 70 gives 161 x
// 160. initBufferData fills in the radius; before that call a ring measures as a single ghost.
Size2D DataHandler::getObjectsSize(const GhostData& o) {
    if (o.type == 21 || o.type == 22 || o.type == 23) {
        return Size2D(21.0f + 2.0f * o.radius, 20.0f + 2.0f * o.radius);
    }
    return Size2D(21.0f, 20.0f);
}
Size2D DataHandler::getObjectsSize(const FireData& o) {
    return Size2D(12.0f, static_cast<float>(15 * o.count));
}
Size2D DataHandler::getObjectsSize(const MissileData&) {
    return Size2D(30.0f, 18.5f);
}
Size2D DataHandler::getObjectsSize(const SpringData&) {
    return Size2D(19.0f, 22.5f);
}
Size2D DataHandler::getObjectsSize(const GoalData&) {
    return Size2D(17.0f, 173.0f);
}
Size2D DataHandler::getObjectsSize(const SwitcherData&) {
    return Size2D(167.0f, 450.0f);
}
Size2D DataHandler::getObjectsSize(const PipeData&) {
    return Size2D(30.5f, 54.0f);
}

Point2D DataHandler::getObjectsAnchor(const GroundData&) {
    return Point2D(0.0f, 0.0f);
}
Point2D DataHandler::getObjectsAnchor(const BarData&) {
    return Point2D(0.0f, 0.0f);
}
Point2D DataHandler::getObjectsAnchor(const ScaffoldData&) {
    return Point2D(0.0f, 0.0f);
}
Point2D DataHandler::getObjectsAnchor(const BlockData&) {
    return Point2D(0.0f, 0.0f);
}
Point2D DataHandler::getObjectsAnchor(const TriangleData& o) {
    // Puts position at the centre of the first triangle. An empty row anchors at its left edge
    // instead of dividing by zero.
    if (o.count == 0) {
        return Point2D(0.0f, 0.5f);
    }
    // For 4 triangles the row is 88 wide and the fraction is 0.125, which is 11 units, half of one
    // triangle.
    return Point2D(0.5f / static_cast<float>(o.count), 0.5f);
}
Point2D DataHandler::getObjectsAnchor(const SpikeData&) {
    return Point2D(0.5f, 0.5f);
}
Point2D DataHandler::getObjectsAnchor(const BombData&) {
    return Point2D(0.5f, 0.5f);
}
Point2D DataHandler::getObjectsAnchor(const GhostData&) {
    return Point2D(0.5f, 0.5f);
}
// Anchored at the bottom, so a column grows upward from position as count rises.
Point2D DataHandler::getObjectsAnchor(const FireData&) {
    return Point2D(0.5f, 0.0f);
}
Point2D DataHandler::getObjectsAnchor(const MissileData&) {
    return Point2D(0.5f, 0.5f);
}
Point2D DataHandler::getObjectsAnchor(const SpringData&) {
    return Point2D(0.5f, 0.5f);
}
Point2D DataHandler::getObjectsAnchor(const GoalData&) {
    return Point2D(0.5f, 0.0f);
}
Point2D DataHandler::getObjectsAnchor(const SwitcherData&) {
    return Point2D(0.0f, 0.0f);
}

GroundData DataHandler::getDefaultStartGround() {
    GroundData ground;
    ground.position = Point2D(0.0f, 118.0f);
    ground.size = Size2D(300.0f, 76.0f);
    return ground;
}

// groundKey 0 matches the key of the default start ground, whose x truncates to 0. If that ground
// moves, this key has to follow.
SwitcherData DataHandler::getDefaultStartSwitcher() {
    SwitcherData switcher;
    switcher.positionX = 0.0f;
    switcher.isStart = true;
    switcher.actionType = StageCodes::kSingleJump;
    switcher.backgroundType = 0;
    switcher.entrancePosition = Point2D(0.0f, 0.0f);
    switcher.exitPosition = Point2D(0.0f, 0.0f);
    switcher.groundKey = 0;
    return switcher;
}
