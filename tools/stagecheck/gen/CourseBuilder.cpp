/*
 * Collects placed objects in a single stage record and turns it into JSON on request. Matrix
 * objects go through one shared helper that derives their keys, while grounds, switchers and the
 * goal are stored directly. Apart from refusing a second ground on the same key, nothing is
 * validated here; StageRules holds the layout rules.
 */
#include "tools/stagecheck/gen/CourseBuilder.h"

#include <cmath>
#include <stdexcept>

#include "Classes/Game/Data/DataHandler.h"
#include "tools/stagecheck/gen/StageJsonWriter.h"

namespace {

int key(float x) {
    return static_cast<int>(std::trunc(x));
}

}  // namespace

// The column is created on first use, and its current size is the next free index. Nothing is ever
// removed, so indices stay contiguous: a third spike at x 500.4 lands in column 500 with index 2.
template <typename T>
void CourseBuilder::add(DataMatrix<T>& matrix, const T& record) {
    auto& column = matrix[key(record.position.x)];
    column.emplace(static_cast<int>(column.size()), record);
}

int CourseBuilder::ground(float x, float width, float height) {
    GroundData g;
    g.position.x = x;
    g.size = Size2D(width, height);
    const int k = key(x);
    // emplace leaves an existing ground untouched and reports it, so 936.2 and 936.8 clash on key
    // 936 and throw.
    if (!stage_.grounds.emplace(k, g).second) {
        throw std::runtime_error("two grounds at x " + std::to_string(k));
    }
    return k;
}

void CourseBuilder::bar(float x, float y, float width) {
    BarData b;
    b.position = Point2D(x, y);
    b.size.width = width;
    add(stage_.bars, b);
}
void CourseBuilder::scaffold(float x, float y, float width, float height) {
    ScaffoldData s;
    s.position = Point2D(x, y);
    s.size = Size2D(width, height);
    add(stage_.scaffolds, s);
}
void CourseBuilder::block(float x, float y, int columns, int rows) {
    BlockData b;
    b.position = Point2D(x, y);
    b.columns = columns;
    b.rows = rows;
    add(stage_.blocks, b);
}
void CourseBuilder::triangles(float x, float y, int count, bool upright) {
    TriangleData t;
    t.position = Point2D(x, y);
    t.isUpright = upright;
    t.count = count;
    add(stage_.triangles, t);
}
void CourseBuilder::spike(float x, float y) {
    SpikeData s;
    s.position = Point2D(x, y);
    add(stage_.spikes, s);
}
void CourseBuilder::bomb(float x, float y) {
    BombData b;
    b.position = Point2D(x, y);
    add(stage_.bombs, b);
}
void CourseBuilder::ghost(float x, float y, int type) {
    GhostData g;
    g.position = Point2D(x, y);
    g.type = type;
    add(stage_.ghosts, g);
}
void CourseBuilder::fire(float x, float y, int count, bool moving) {
    FireData f;
    f.position = Point2D(x, y);
    f.count = count;
    f.isMoving = moving;
    add(stage_.fires, f);
}
void CourseBuilder::missile(float x, float y) {
    MissileData m;
    m.position = Point2D(x, y);
    add(stage_.missiles, m);
}
void CourseBuilder::spring(float x, float y) {
    SpringData s;
    s.position = Point2D(x, y);
    add(stage_.springs, s);
}
// There is one goal per stage; a later call replaces the earlier position.
void CourseBuilder::goal(float x, float y) {
    stage_.goal.position = Point2D(x, y);
    stage_.goal.param = -1;
}

// Stored under key 0 with groundKey 0, which refers to the ground whose x truncates to 0.
void CourseBuilder::opening(int actionType, int look) {
    SwitcherData s;
    s.isStart = true;
    s.actionType = actionType;
    s.backgroundType = look;
    s.groundKey = 0;
    stage_.switchers[0] = s;
}

// Both pipes get the same y, so the ground tops on either side of the border must be level to pass
// StageRules. Pass the key returned by ground() as groundKey. A second border with the same
// truncated x replaces the first.
void CourseBuilder::border(float x, int actionType, int look, int groundKey, float pipeY) {
    SwitcherData s;
    s.positionX = x;
    s.actionType = actionType;
    s.backgroundType = look;
    s.entrancePosition.y = pipeY;
    s.exitPosition.y = pipeY;
    s.groundKey = groundKey;
    stage_.switchers[key(x)] = s;
}

// Leaves the stage unchanged, so it can be called again after more objects are placed.
std::string CourseBuilder::toJson() const {
    VariantMap map;
    DataHandler::convertObjectsDataToMap(stage_, map);
    return StageJsonWriter::write(VariantValue(std::move(map)));
}
