// Fuzzes the stage file path: JSON text -> variant tree -> stage records, then the records back
// to the stage layout and read again. Reading what was written must succeed (with the game's
// lenient reader and the stage checker's strict one) and give the same file-carried fields.
// Every accepted record keeps within the stage limits (no kind more crowded than they allow), and
// its size and anchor are computed, so that an integer product the limits let through overflows
// under the sanitizer.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Classes/Common/JSONUtils.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Data/StageLimits.h"
#include "Classes/Game/Data/StageReadResult.h"
#include "Engine/Base/Log.h"

namespace {

// Ends the process, so libFuzzer keeps the input that broke the rule.
[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "stage_reader_fuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) {
        fault(what);
    }
}

// NaN counts as equal to itself, or a value that was carried over unchanged would look like a
// difference. Zero and minus zero are equal here.
bool same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
bool same(const Point2D& a, const Point2D& b) {
    return same(a.x, b.x) && same(a.y, b.y);
}
bool same(const Size2D& a, const Size2D& b) {
    return same(a.width, b.width) && same(a.height, b.height);
}

// File-carried fields only: run-time state is derived again when a record is read.
bool sameRecord(const GroundData& a, const GroundData& b) {
    return same(a.position, b.position) && same(a.size, b.size);
}
// The overload is chosen by record type. A new kind needs its own, placed above sameSequence, and
// a new field of a file must be added to its kind's comparison or a loss in the round trip goes
// unnoticed.
bool sameRecord(const BarData& a, const BarData& b) {
    return same(a.position, b.position) && same(a.size, b.size);
}
bool sameRecord(const ScaffoldData& a, const ScaffoldData& b) {
    return same(a.position, b.position) && same(a.size, b.size);
}
bool sameRecord(const BlockData& a, const BlockData& b) {
    return same(a.position, b.position) && a.columns == b.columns && a.rows == b.rows;
}
bool sameRecord(const TriangleData& a, const TriangleData& b) {
    return same(a.position, b.position) && a.isUpright == b.isUpright && a.count == b.count;
}
bool sameRecord(const SpikeData& a, const SpikeData& b) {
    return same(a.position, b.position);
}
bool sameRecord(const BombData& a, const BombData& b) {
    return same(a.position, b.position);
}
bool sameRecord(const GhostData& a, const GhostData& b) {
    return same(a.position, b.position) && a.type == b.type;
}
bool sameRecord(const FireData& a, const FireData& b) {
    return same(a.position, b.position) && a.count == b.count && a.isMoving == b.isMoving;
}
bool sameRecord(const MissileData& a, const MissileData& b) {
    return same(a.position, b.position);
}
bool sameRecord(const SpringData& a, const SpringData& b) {
    return same(a.position, b.position);
}
bool sameRecord(const GoalData& a, const GoalData& b) {
    return same(a.position, b.position) && a.param == b.param;
}
bool sameRecord(const SwitcherData& a, const SwitcherData& b) {
    // A switcher is compared by its x alone, with no y, unlike the kinds that have a full
    // position.
    return same(a.positionX, b.positionX) && a.isStart == b.isStart &&
           a.actionType == b.actionType && a.backgroundType == b.backgroundType &&
           same(a.entrancePosition, b.entrancePosition) && same(a.exitPosition, b.exitPosition) &&
           a.groundKey == b.groundKey;
}

template <typename T>
bool sameSequence(const DataSequence<T>& a, const DataSequence<T>& b) {
    // Must come first: the loop below tests only the end of a, and j would run past the end of a
    // shorter b.
    if (a.size() != b.size()) {
        return false;
    }
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || !sameRecord(i->second, j->second)) {
            return false;
        }
    }
    return true;
}

template <typename T>
bool sameMatrix(const DataMatrix<T>& a, const DataMatrix<T>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        // A column is itself a sequence, so its size, keys and records are compared in the same
        // way.
        if (i->first != j->first || !sameSequence(i->second, j->second)) {
            return false;
        }
    }
    return true;
}

// The best record is left out because it is not part of the comparison between two reads; the
// entry point checks it separately.
bool sameStage(const ObjectsData& a, const ObjectsData& b) {
    return a.stageId == b.stageId && sameSequence(a.grounds, b.grounds) &&
           sameMatrix(a.bars, b.bars) && sameMatrix(a.scaffolds, b.scaffolds) &&
           sameMatrix(a.blocks, b.blocks) && sameMatrix(a.triangles, b.triangles) &&
           sameMatrix(a.spikes, b.spikes) && sameMatrix(a.bombs, b.bombs) &&
           sameMatrix(a.ghosts, b.ghosts) && sameMatrix(a.fires, b.fires) &&
           sameMatrix(a.missiles, b.missiles) && sameMatrix(a.springs, b.springs) &&
           sameRecord(a.goal, b.goal) && sameSequence(a.switchers, b.switchers);
}

bool withinLimits(float v) {
    // Both comparisons are false for NaN, so NaN counts as beyond the limits, as it does for
    // lengths.
    return v >= -StageLimits::kMaxCoordinate && v <= StageLimits::kMaxCoordinate;
}
bool lengthWithinLimits(float v) {
    return v >= 0.0f && v <= StageLimits::kMaxLength;
}

// The limits of every kind, and the geometry of every record (its size and anchor).
template <typename T>
void checkRecord(const T& o) {
    const Size2D size = DataHandler::getObjectsSize(o);
    const Point2D anchor = DataHandler::getObjectsAnchor(o);
    // Only NaN fails here; an infinite size or anchor would pass.
    check(!std::isnan(size.width) && !std::isnan(size.height), "a record's size is NaN");
    check(!std::isnan(anchor.x) && !std::isnan(anchor.y), "a record's anchor is NaN");
    // For a type without a position member this branch is dropped at compile time, so the template
    // serves such records too.
    if constexpr (requires { o.position; }) {
        check(withinLimits(o.position.x) && withinLimits(o.position.y),
              "a position beyond the limits was accepted");
    }
}
void checkLimits(const GroundData& o) {
    check(lengthWithinLimits(o.size.width) && lengthWithinLimits(o.size.height),
          "a ground size beyond the limits was accepted");
}
void checkLimits(const BarData& o) {
    // Only the width of a bar is held to a limit here; its height is not looked at.
    check(lengthWithinLimits(o.size.width), "a bar width beyond the limits was accepted");
}
void checkLimits(const ScaffoldData& o) {
    check(lengthWithinLimits(o.size.width) && lengthWithinLimits(o.size.height),
          "a scaffold size beyond the limits was accepted");
}
void checkLimits(const BlockData& o) {
    // Zero columns or rows are accepted, so an empty grid is a valid record.
    check(o.columns >= 0 && o.columns <= StageLimits::kMaxBlockColumns && o.rows >= 0 &&
              o.rows <= StageLimits::kMaxBlockRows,
          "a block grid beyond the limits was accepted");
}
void checkLimits(const TriangleData& o) {
    check(o.count >= 0 && o.count <= StageLimits::kMaxTriangles,
          "a triangle row beyond the limits was accepted");
}
void checkLimits(const FireData& o) {
    check(o.count >= 0 && o.count <= StageLimits::kMaxFlames,
          "a fire column beyond the limits was accepted");
}
// Takes the kinds that have no limits beyond those in checkRecord. An overload for a specific type
// wins over this template, but it must be declared above checkAll: one placed below would not be
// found, and its kind would silently end up here.
template <typename T>
void checkLimits(const T&) {}

template <typename T>
void checkAll(const DataSequence<T>& sequence) {
    for (const auto& entry : sequence) {
        checkRecord(entry.second);
        checkLimits(entry.second);
    }
}
template <typename T>
void checkAll(const DataMatrix<T>& matrix) {
    for (const auto& column : matrix) {
        // Goes to the sequence overload above, which visits the column's records.
        checkAll(column.second);
    }
}

// Records under one key: one in a sequence, the column's in a matrix.
template <typename T>
std::size_t recordsUnder(const T&) {
    return 1;
}
// More specialised than the template above, so it is chosen for a matrix column: a column of three
// records adds three to the count, while an entry of a sequence adds one.
template <typename T>
std::size_t recordsUnder(const std::map<std::int32_t, T>& column) {
    return column.size();
}

// No more records of a kind than the limit with keys within one view's width of any key (the
// plain quadratic count, apart from the reader's sliding window).
template <typename Kind>
void checkCrowding(const Kind& kind) {
    // Trying each key as the start of a window is enough, since any other window holds no more
    // records than the one that starts at its first key. If the view were 100 wide, keys 0, 60 and
    // 100 would give two records from key 0, because the far edge is excluded, and two from key
    // 60.
    for (const auto& from : kind) {
        std::size_t records = 0;
        for (const auto& entry : kind) {
            // Widened before subtracting, as two 32-bit keys far apart could overflow a 32-bit
            // difference.
            const std::int64_t distance = std::int64_t{entry.first} - std::int64_t{from.first};
            if (distance >= 0 && distance < StageLimits::kViewWidth) {
                records += recordsUnder(entry.second);
            }
        }
        check(records <= static_cast<std::size_t>(StageLimits::kMaxRecordsPerView),
              "more records of a kind within one view's width than the limit were accepted");
    }
}

void checkStage(const ObjectsData& s) {
    checkCrowding(s.grounds);
    checkCrowding(s.bars);
    checkCrowding(s.scaffolds);
    checkCrowding(s.blocks);
    checkCrowding(s.triangles);
    checkCrowding(s.spikes);
    checkCrowding(s.bombs);
    checkCrowding(s.ghosts);
    checkCrowding(s.fires);
    checkCrowding(s.missiles);
    checkCrowding(s.springs);
    checkCrowding(s.switchers);
    checkAll(s.grounds);
    checkAll(s.bars);
    checkAll(s.scaffolds);
    checkAll(s.blocks);
    checkAll(s.triangles);
    checkAll(s.spikes);
    checkAll(s.bombs);
    checkAll(s.ghosts);
    checkAll(s.fires);
    checkAll(s.missiles);
    checkAll(s.springs);
    // The goal is a single record and no container, so it has no crowding to count and is checked
    // directly.
    checkRecord(s.goal);
    checkAll(s.switchers);
}

// Asks only the containers. The goal is a plain member that exists in any stage, so it cannot show
// whether records were left behind.
bool isEmpty(const ObjectsData& s) {
    return s.grounds.empty() && s.bars.empty() && s.scaffolds.empty() && s.blocks.empty() &&
           s.triangles.empty() && s.spikes.empty() && s.bombs.empty() && s.ghosts.empty() &&
           s.fires.empty() && s.missiles.empty() && s.springs.empty() && s.switchers.empty();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once, before the first input, so the setting holds for the whole run.
    setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const VariantValue value = JSONUtils::getInstance()->valueFromString(text, problem);
    // Checked before the type, so the length rule also covers text that gives no map.
    check(problem.size() < 120, "a JSON problem is not one short line");
    // The map access below needs this: input with any other root ends here as uninteresting, not
    // as a failure.
    if (value.getType() != VariantValue::Type::MAP) {
        return 0;
    }

    ObjectsData stage(5);
    // A recognisable value set before the read, so that a reader that resets the whole stage is
    // caught whether it accepts the input or not.
    stage.bestRecord.positionX = 1234;
    StageReadResult result;
    const bool read = DataHandler::convertMapToObjectsData(value.asValueMap(), stage,
                                                           StageReadMode::Lenient, result);
    check(read == result.ok, "the read's result disagrees with its return value");
    check(stage.bestRecord.positionX == 1234, "reading a stage lost its best record");
    if (!read) {
        check(!result.problem.empty(), "a rejected stage names no problem");
        check(result.describe().size() < 1000, "a rejection message is not cut to a line");
        // The id must still be the 5 given above and no container may hold a record, so a read
        // that fails halfway may not leave the part it had already taken.
        check(stage.stageId == 5 && isEmpty(stage), "a rejected stage is not left empty");
        return 0;
    }

    // Comes before the write-back, so a record beyond the limits is reported as that and not as a
    // difference in the round trip.
    checkStage(stage);

    VariantMap written;
    DataHandler::convertObjectsDataToMap(stage, written);

    // Needs the same id as the first stage, since sameStage compares ids as well.
    ObjectsData again(5);
    StageReadResult againResult;
    // The read happens inside the argument. That works because check is a function, which
    // evaluates its arguments on each call.
    check(DataHandler::convertMapToObjectsData(written, again, StageReadMode::Lenient, againResult),
          "a written stage cannot be read back");
    check(sameStage(stage, again), "a written stage reads back different");

    // A fresh stage, so nothing from the lenient read can hide a record that the strict one drops.
    ObjectsData strict(5);
    StageReadResult strictResult;
    check(
        DataHandler::convertMapToObjectsData(written, strict, StageReadMode::Strict, strictResult),
        "a written stage is refused by the strict reader");
    check(sameStage(stage, strict), "a written stage reads back different (strict)");

    VariantMap writtenAgain;
    // Written from the read-back stage and not from the first one, so that the two layouts differ
    // if the round trip changed something that sameStage does not compare.
    DataHandler::convertObjectsDataToMap(again, writtenAgain);
    check(VariantValue(written) == VariantValue(writtenAgain),
          "writing a read-back stage gives a different layout");
    return 0;
}
