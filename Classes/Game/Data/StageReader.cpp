/*
 * Builds a stage in a local ObjectsData and hands it to the caller only after the kinds have been
 * read and the crowding test has passed, so a rejected file never leaves part of itself behind. A
 * value passes through a chain: look up the member, test its kind in strict mode, convert it, and
 * test its range where one applies. A false result travels straight up through the callers. All
 * steps share path_ and result_: the path grows with the nesting, and the first failure freezes
 * both. Neither is ever reset, so a reader serves a single stage.
 */
#include "Classes/Game/Data/StageReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/Common/JSONUtils.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/MapKeys.h"
#include "Classes/Game/Data/StageLimits.h"
#include "Engine/Base/QuotedText.h"
#include "Engine/Base/TextNumber.h"

namespace {

// Member names come from the file: each segment is shown as is when plain and short, else
// quoted, cut and escaped, so a path stays one readable line.
constexpr std::size_t kSegmentChars = 40;

// Nine significant digits tell any two floats apart, so a value just over a limit does not print
// as the limit itself: the next float above 100000 shows as 100000.008.
std::string shown(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

}  // namespace

void StageReader::leaveEmpty(ObjectsData& stage) {
    // A rejected file leaves an empty stage (its number and best-record marker kept): nothing
    // half-read is ever played.
    const BestRecord keep = stage.bestRecord;
    // This replaces the whole object, which is why the marker was copied out beforehand; stageId
    // is read for the argument before the assignment takes place.
    stage = ObjectsData(stage.stageId);
    stage.bestRecord = keep;
}

// The pointers lead into the map, so it must outlive the list and stay unchanged while the list is
// in use. The order is that of text, not of numbers: "10" comes before "9". When two names give
// the same key, the first in this order is the one kept, because the readers insert with emplace.
std::vector<const VariantMap::value_type*> StageReader::sortedMembers(const VariantMap& map) {
    std::vector<const VariantMap::value_type*> members;
    members.reserve(map.size());
    for (const auto& entry : map) {
        members.push_back(&entry);
    }
    std::sort(members.begin(), members.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    return members;
}

// Only the first call records anything; later ones leave the result alone. The path is joined
// right here from the segments pushed so far, so a caller must have pushed the failing member's
// name before calling. The constant false lets callers write "return fail(...)".
bool StageReader::fail(const std::string& problem) {
    if (result_.ok) {
        result_.ok = false;
        std::string path;
        for (const std::string& segment : path_) {
            if (!path.empty()) {
                path += '/';
            }
            path += QuotedText::plainOrQuoted(segment, kSegmentChars);
        }
        result_.path = path;
        result_.problem = problem;
    }
    return false;
}

// Strict mode prints the parsed key again and compares it with the name: "7" gives 7 and "7" and
// passes, while "07", "+7" and "7a" cannot match any printed number and are refused. Lenient mode
// takes whatever key the parser yields. The caller has already pushed the name, so the message
// points at it.
bool StageReader::memberKey(const std::string& name, int& key) {
    key = TextNumber::parseLeadingInt(name);
    if (mode_ == StageReadMode::Strict && std::to_string(key) != name) {
        return fail("has a name that is not a whole number");
    }
    return true;
}

const VariantValue* StageReader::member(const VariantMap& map, const char* name) {
    const auto it = map.find(name);
    if (it == map.end()) {
        // Pushed without a PathSegment, as nothing needs to pop it: once fail has run, the path
        // stays as it is.
        path_.push_back(name);
        fail("is missing");
        return nullptr;
    }
    return &it->second;
}

const VariantValue* StageReader::member(const VariantMap& map, int key) {
    return member(map, std::to_string(key).c_str());
}

// Lenient mode lets every kind through and leaves the conversion to the caller; strict mode
// refuses booleans, strings and containers before they can be converted.
bool StageReader::checkNumber(const VariantValue& value) {
    using T = VariantValue::Type;
    const T type = value.getType();
    if (mode_ == StageReadMode::Strict &&
        !(type == T::INTEGER || type == T::DOUBLE || type == T::FLOAT || type == T::BYTE)) {
        return fail("is not a number");
    }
    return true;
}

// Narrower than checkNumber: in strict mode a DOUBLE or FLOAT is refused even when its fraction is
// zero.
bool StageReader::checkInteger(const VariantValue& value) {
    using T = VariantValue::Type;
    if (mode_ == StageReadMode::Strict &&
        !(value.getType() == T::INTEGER || value.getType() == T::BYTE)) {
        return fail("is not a whole number");
    }
    return true;
}

// The kind is tested before asInt is called, so in strict mode only an INTEGER is ever compared
// with 0 and 1.
bool StageReader::checkFlag(const VariantValue& value) {
    using T = VariantValue::Type;
    if (mode_ == StageReadMode::Strict && value.getType() != T::BOOLEAN &&
        !(value.getType() == T::INTEGER && (value.asInt() == 0 || value.asInt() == 1))) {
        return fail("is not a flag (true, false, 0 or 1)");
    }
    return true;
}

bool StageReader::numberValue(const VariantMap& map, int key, float& out, float low, float high,
                              const char* what) {
    const VariantValue* value = member(map, key);
    if (!value) {
        return false;
    }
    // Pushed only after the lookup, because member adds the name itself when it is missing;
    // pushing earlier would put the name in the path twice.
    PathSegment segment(*this, std::to_string(key));
    if (!checkNumber(*value)) {
        return false;
    }
    // Written before the range test, so after a failure out holds the refused value. That does no
    // harm as long as callers drop the record, as readSequence and readMatrix do.
    out = value->asFloat();
    if (!(out >= low && out <= high)) {  // NaN fails too
        // A width of 250000 reads "is 250000; a width or height must be 0 to 100000".
        return fail("is " + shown(out) + "; " + what + " must be " + shown(low) + " to " +
                    shown(high));
    }
    return true;
}

// Both bounds are included: 1000000 passes, and the next float above it, 1000000.0625, is refused.
bool StageReader::number(const VariantMap& map, int key, float& out) {
    return numberValue(map, key, out, -StageLimits::kMaxCoordinate, StageLimits::kMaxCoordinate,
                       "a number");
}

// Zero passes and negative values do not, so a slab can be empty but never turned inside out.
bool StageReader::length(const VariantMap& map, int key, float& out) {
    return numberValue(map, key, out, 0.0f, StageLimits::kMaxLength, "a width or height");
}

bool StageReader::count(const VariantMap& map, int key, std::int32_t& out, std::int32_t max,
                        const char* what) {
    if (!integer(map, key, out)) {
        return false;
    }
    if (out < 0 || out > max) {
        // The segment that integer pushed is gone once it has returned successfully, so the name
        // goes on the path again for the range message. With 33 flames it reads "is 33; flames in
        // a fire must be 0 to 32".
        PathSegment segment(*this, std::to_string(key));
        return fail("is " + std::to_string(out) + "; " + what + " must be 0 to " +
                    std::to_string(max));
    }
    return true;
}

// Applies no range of its own; members that need one go through count. out is written only after
// the kind test, so a failure leaves its former value.
bool StageReader::integer(const VariantMap& map, int key, std::int32_t& out) {
    const VariantValue* value = member(map, key);
    if (!value) {
        return false;
    }
    PathSegment segment(*this, std::to_string(key));
    if (!checkInteger(*value)) {
        return false;
    }
    out = value->asInt();
    return true;
}

bool StageReader::flag(const VariantMap& map, int key, bool& out) {
    const VariantValue* value = member(map, key);
    if (!value) {
        return false;
    }
    PathSegment segment(*this, std::to_string(key));
    if (!checkFlag(*value)) {
        return false;
    }
    out = value->asBool();
    return true;
}

// Objects are required in both modes. On success the path is left untouched, so the caller must
// push the key itself before reading inside. The returned pointer leads into the variant tree and
// is valid only as long as that tree.
const VariantMap* StageReader::objectMember(const VariantMap& map, int key) {
    const VariantValue* value = member(map, key);
    if (!value) {
        return nullptr;
    }
    if (value->getType() != VariantValue::Type::MAP) {
        path_.push_back(std::to_string(key));
        fail("is not an object");
        return nullptr;
    }
    return &value->asValueMap();
}

bool StageReader::readStageText(const std::string& text, ObjectsData& stage, StageReadMode mode,
                                StageReadResult& result) {
    std::string problem;
    const VariantValue value = JSONUtils::getInstance()->valueFromString(text, problem);
    if (value.getType() != VariantValue::Type::MAP) {
        leaveEmpty(stage);
        // Starting from a fresh result clears any path left in the caller's object by an earlier
        // read.
        result = StageReadResult();
        result.ok = false;
        result.problem = problem.empty() ? "JSON root is an array, not an object" : problem;
        return false;
    }
    // The reader works on pointers into value, which therefore has to live until readStage
    // returns.
    StageReader reader(mode);
    const bool ok = reader.readStage(value.asValueMap(), stage);
    result = reader.result();
    return ok;
}

bool StageReader::readStage(const VariantMap& map, ObjectsData& stage) {
    ObjectsData read(stage.stageId);
    read.bestRecord = stage.bestRecord;
    // The file's own stage number replaces the one passed in, but only in the local copy: a
    // rejected file leaves the caller's number as it was.
    bool ok = integer(map, OBJECTS_STAGE_ID, read.stageId);

    // One generic lambda serves the differing record types. It shares ok by reference, so after a
    // failure the remaining calls do nothing and no further kind is read.
    auto matrix = [&](int key, auto& out) {
        if (!ok) {
            return;
        }
        const VariantMap* object = objectMember(map, key);
        if (!object) {
            ok = false;
            return;
        }
        PathSegment segment(*this, std::to_string(key));
        ok = readMatrix(*object, out);
    };
    if (ok) {
        // Grounds have one level, key to record, unlike the column and index levels of the
        // matrices below.
        const VariantMap* grounds = objectMember(map, OBJECTS_GROUNDS);
        ok = grounds != nullptr;
        if (ok) {
            PathSegment segment(*this, std::to_string(OBJECTS_GROUNDS));
            ok = readSequence(*grounds, read.grounds);
        }
    }
    matrix(OBJECTS_BARS, read.bars);
    matrix(OBJECTS_SCAFFOLDS, read.scaffolds);
    matrix(OBJECTS_BLOCKS, read.blocks);
    matrix(OBJECTS_TRIANGLES, read.triangles);
    matrix(OBJECTS_SPIKES, read.spikes);
    matrix(OBJECTS_BOMBS, read.bombs);
    matrix(OBJECTS_GHOSTS, read.ghosts);
    matrix(OBJECTS_FIRES, read.fires);
    matrix(OBJECTS_MISSILES, read.missiles);
    matrix(OBJECTS_SPRINGS, read.springs);
    if (ok) {
        // The goal is a single record directly under its key, so there is no key level to walk.
        const VariantMap* goal = objectMember(map, OBJECTS_GOAL);
        ok = goal != nullptr;
        if (ok) {
            PathSegment segment(*this, std::to_string(OBJECTS_GOAL));
            ok = readRecord(*goal, read.goal);
        }
    }
    if (ok) {
        const VariantMap* switchers = objectMember(map, OBJECTS_SWITCHERS);
        ok = switchers != nullptr;
        if (ok) {
            PathSegment segment(*this, std::to_string(OBJECTS_SWITCHERS));
            ok = readSequence(*switchers, read.switchers);
        }
    }
    // Comes last because it needs the finished records, and is skipped when reading has already
    // failed.
    ok = ok && checkCrowding(read);
    if (!ok) {
        leaveEmpty(stage);
        return false;
    }
    stage = std::move(read);
    return true;
}

// Stops at the first crowded kind. The goal is left out, being a single record. The window slides
// over column keys: 10 bombs at key 0 and 7 at key 319 make 17 and are refused, but with the 7 at
// key 320 the first column drops out and only 7 count.
bool StageReader::checkCrowding(const ObjectsData& s) {
    return checkCrowding(OBJECTS_GROUNDS, s.grounds, "grounds") &&
           checkCrowding(OBJECTS_BARS, s.bars, "bars") &&
           checkCrowding(OBJECTS_SCAFFOLDS, s.scaffolds, "scaffolds") &&
           checkCrowding(OBJECTS_BLOCKS, s.blocks, "block grids") &&
           checkCrowding(OBJECTS_TRIANGLES, s.triangles, "triangle rows") &&
           checkCrowding(OBJECTS_SPIKES, s.spikes, "spikes") &&
           checkCrowding(OBJECTS_BOMBS, s.bombs, "bombs") &&
           checkCrowding(OBJECTS_GHOSTS, s.ghosts, "ghosts") &&
           checkCrowding(OBJECTS_FIRES, s.fires, "fires") &&
           checkCrowding(OBJECTS_MISSILES, s.missiles, "missiles") &&
           checkCrowding(OBJECTS_SPRINGS, s.springs, "springs") &&
           checkCrowding(OBJECTS_SWITCHERS, s.switchers, "switchers");
}

// The && chain stops at the first bad member, so the order of the lines decides which one is
// reported.
bool StageReader::readRecord(const VariantMap& map, GroundData& out) {
    const bool ok = number(map, GROUND_POSITION_X, out.position.x) &&
                    length(map, GROUND_WIDTH, out.size.width) &&
                    length(map, GROUND_HEIGHT, out.size.height);
    // The file gives no height for the position; all grounds share this one.
    out.position.y = 118.0f;
    return ok;
}

bool StageReader::readRecord(const VariantMap& map, BarData& out) {
    const bool ok = number(map, BAR_POSITION_X, out.position.x) &&
                    number(map, BAR_POSITION_Y, out.position.y) &&
                    length(map, BAR_WIDTH, out.size.width);
    // Only the width of a bar comes from the file; its thickness is fixed.
    out.size.height = 20.0f;
    return ok;
}

bool StageReader::readRecord(const VariantMap& map, ScaffoldData& out) {
    return number(map, SCAFFOLD_POSITION_X, out.position.x) &&
           number(map, SCAFFOLD_POSITION_Y, out.position.y) &&
           length(map, SCAFFOLD_WIDTH, out.size.width) &&
           length(map, SCAFFOLD_HEIGHT, out.size.height);
}

// With both counts at their limits a grid has 16 × 24 = 384 blocks.
bool StageReader::readRecord(const VariantMap& map, BlockData& out) {
    return number(map, BLOCK_POSITION_X, out.position.x) &&
           number(map, BLOCK_POSITION_Y, out.position.y) &&
           count(map, BLOCK_COLUMNS, out.columns, StageLimits::kMaxBlockColumns, "block columns") &&
           count(map, BLOCK_ROWS, out.rows, StageLimits::kMaxBlockRows, "block rows");
}

// At the limit of 15, the last triangle is centred 14 × 22 = 308 units right of the position.
bool StageReader::readRecord(const VariantMap& map, TriangleData& out) {
    return number(map, TRIANGLE_POSITION_X, out.position.x) &&
           number(map, TRIANGLE_POSITION_Y, out.position.y) &&
           flag(map, TRIANGLE_IS_UPRIGHT, out.isUpright) &&
           count(map, TRIANGLE_COUNT, out.count, StageLimits::kMaxTriangles, "triangles in a row");
}

bool StageReader::readRecord(const VariantMap& map, SpikeData& out) {
    return number(map, SPIKE_POSITION_X, out.position.x) &&
           number(map, SPIKE_POSITION_Y, out.position.y);
}

bool StageReader::readRecord(const VariantMap& map, BombData& out) {
    return number(map, BOMB_POSITION_X, out.position.x) &&
           number(map, BOMB_POSITION_Y, out.position.y);
}

bool StageReader::readRecord(const VariantMap& map, GhostData& out) {
    const bool ok = number(map, GHOST_POSITION_X, out.position.x) &&
                    number(map, GHOST_POSITION_Y, out.position.y) &&
                    integer(map, GHOST_TYPE, out.type);
    // Has to follow the reads, since it is handed the record as they filled it. It also runs after
    // a failed read, whose record is then dropped.
    DataHandler::initBufferData(out);
    return ok;
}

// A fire with both a count of 40 and no moving flag is reported for the count, which is read
// first.
bool StageReader::readRecord(const VariantMap& map, FireData& out) {
    const bool ok =
        number(map, FIRE_POSITION_X, out.position.x) &&
        number(map, FIRE_POSITION_Y, out.position.y) &&
        count(map, FIRE_COUNT, out.count, StageLimits::kMaxFlames, "flames in a fire") &&
        flag(map, FIRE_IS_MOVING, out.isMoving);
    DataHandler::initBufferData(out);
    return ok;
}

bool StageReader::readRecord(const VariantMap& map, MissileData& out) {
    const bool ok = number(map, MISSILE_POSITION_X, out.position.x) &&
                    number(map, MISSILE_POSITION_Y, out.position.y);
    DataHandler::initBufferData(out);
    return ok;
}

bool StageReader::readRecord(const VariantMap& map, SpringData& out) {
    const bool ok = number(map, SPRING_POSITION_X, out.position.x) &&
                    number(map, SPRING_POSITION_Y, out.position.y);
    // Not a member of the file: a spring starts unexpanded.
    out.isExpanded = false;
    return ok;
}

bool StageReader::readRecord(const VariantMap& map, GoalData& out) {
    return number(map, GOAL_POSITION_X, out.position.x) &&
           number(map, GOAL_POSITION_Y, out.position.y) && integer(map, GOAL_PARAM, out.param);
}

bool StageReader::readRecord(const VariantMap& map, SwitcherData& out) {
    const bool ok = number(map, SWITCHER_POSITION_X, out.positionX) &&
                    flag(map, SWITCHER_IS_START, out.isStart) &&
                    integer(map, SWITCHER_ACTION_TYPE, out.actionType) &&
                    integer(map, SWITCHER_BACKGROUND_TYPE, out.backgroundType) &&
                    number(map, SWITCHER_ENTRANCE_Y, out.entrancePosition.y) &&
                    number(map, SWITCHER_EXIT_Y, out.exitPosition.y) &&
                    integer(map, SWITCHER_GROUND_KEY, out.groundKey);
    // Both pipes take their x from the border, so the file gives only their heights. A border at
    // 1000 puts the entrance at 947 and the exit at 1053. This must come after positionX has been
    // read.
    out.entrancePosition.x = out.positionX - 53.0f;
    out.exitPosition.x = out.positionX + 53.0f;
    return ok;
}

// Members are found by word here, not by number. All three are looked up before anything is
// written, so a missing one leaves out unchanged.
bool StageReader::readRecord(const VariantMap& map, PipeData& out) {
    const VariantValue* x = member(map, "position_x");
    if (!x) {
        return false;
    }
    const VariantValue* y = member(map, "position_y");
    if (!y) {
        return false;
    }
    const VariantValue* direction = member(map, "direction");
    if (!direction) {
        return false;
    }
    out.position = Point2D(x->asFloat(), y->asFloat());
    out.direction = direction->asInt();
    return true;
}
