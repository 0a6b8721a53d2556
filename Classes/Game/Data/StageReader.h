#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Data/PipeData.h"
#include "Classes/Game/Data/StageLimits.h"
#include "Classes/Game/Data/StageReadResult.h"
#include "Engine/Base/VariantValue.h"

// Turns the variant tree of a stage file into records, remembering the path of the member being
// read so that the first problem can be named exactly. Counts and sizes beyond StageLimits, and
// more records of a kind within one view's width than it allows, reject the file. One reader
// per stage read.
class StageReader {
  public:
    explicit StageReader(StageReadMode mode) : mode_(mode) {}

    bool readStage(const VariantMap& map, ObjectsData& stage);

    // The whole path from text: JSON (JSONUtils), then readStage. A text that is not JSON or
    // whose root is not an object rejects the file with the JSON problem and an empty path
    // ("JSON error at byte 1234: missing a comma or ']'"); the stage is then left empty.
    static bool readStageText(const std::string& text, ObjectsData& stage, StageReadMode mode,
                              StageReadResult& result);

    bool readRecord(const VariantMap& map, GroundData& out);
    bool readRecord(const VariantMap& map, BarData& out);
    bool readRecord(const VariantMap& map, ScaffoldData& out);
    bool readRecord(const VariantMap& map, BlockData& out);
    bool readRecord(const VariantMap& map, TriangleData& out);
    bool readRecord(const VariantMap& map, SpikeData& out);
    bool readRecord(const VariantMap& map, BombData& out);
    bool readRecord(const VariantMap& map, GhostData& out);
    bool readRecord(const VariantMap& map, FireData& out);
    bool readRecord(const VariantMap& map, MissileData& out);
    bool readRecord(const VariantMap& map, SpringData& out);
    bool readRecord(const VariantMap& map, GoalData& out);
    bool readRecord(const VariantMap& map, SwitcherData& out);
    bool readRecord(const VariantMap& map, PipeData& out);

    // Members of map are keys; values are record objects. Inserts never replace.
    template <typename T>
    bool readSequence(const VariantMap& map, DataSequence<T>& out) {
        for (const auto* entry : sortedMembers(map)) {
            const std::string& name = entry->first;
            const VariantValue& value = entry->second;
            PathSegment segment(*this, name);
            int key = 0;
            if (!memberKey(name, key)) {
                return false;
            }
            T record;
            if (!recordObject(value, record)) {
                return false;
            }
            out.emplace(key, record);
        }
        return true;
    }

    // Members of map are columns; values are objects of index -> record object.
    template <typename T>
    bool readMatrix(const VariantMap& map, DataMatrix<T>& out) {
        for (const auto* columnEntry : sortedMembers(map)) {
            const std::string& columnName = columnEntry->first;
            const VariantValue& columnValue = columnEntry->second;
            PathSegment columnSegment(*this, columnName);
            int column = 0;
            if (!memberKey(columnName, column)) {
                return false;
            }
            if (columnValue.getType() != VariantValue::Type::MAP) {
                return fail("is not an object");
            }
            std::map<std::int32_t, T> inner;
            for (const auto* indexEntry : sortedMembers(columnValue.asValueMap())) {
                const std::string& indexName = indexEntry->first;
                const VariantValue& recordValue = indexEntry->second;
                PathSegment indexSegment(*this, indexName);
                int index = 0;
                if (!memberKey(indexName, index)) {
                    return false;
                }
                T record;
                if (!recordObject(recordValue, record)) {
                    return false;
                }
                inner.emplace(index, record);
            }
            out.emplace(column, std::move(inner));
        }
        return true;
    }

    // At most StageLimits::kMaxRecordsPerView records of the kind (the stage's member
    // `kindKey`, `what` naming its records) with column keys within any
    // StageLimits::kViewWidth units; the first column that brings one too many is the problem.
    template <typename Kind>
    bool checkCrowding(int kindKey, const Kind& kind, const char* what) {
        std::size_t inView = 0;
        auto first = kind.begin();
        for (auto it = kind.begin(); it != kind.end(); ++it) {
            inView += recordsIn(it->second);
            // 64 bits: keys of lenient names may be as far apart as the whole int range.
            while (std::int64_t{it->first} - std::int64_t{first->first} >=
                   StageLimits::kViewWidth) {
                inView -= recordsIn(first->second);
                ++first;
            }
            if (inView > static_cast<std::size_t>(StageLimits::kMaxRecordsPerView)) {
                PathSegment kindSegment(*this, std::to_string(kindKey));
                PathSegment columnSegment(*this, std::to_string(it->first));
                return fail("brings " + std::to_string(inView) + " " + what + " within " +
                            std::to_string(StageLimits::kViewWidth) + " units (keys " +
                            std::to_string(first->first) + " to " + std::to_string(it->first) +
                            "); at most " + std::to_string(StageLimits::kMaxRecordsPerView) +
                            " of a kind may lie within one view's width");
            }
        }
        return true;
    }

    const StageReadResult& result() const { return result_; }

  private:
    // Pushes a member name on the path for the lifetime of the object, unless a problem was
    // already found (the path then stays at the failing member).
    class PathSegment {
      public:
        PathSegment(StageReader& reader, const std::string& name) : reader_(reader) {
            reader_.path_.push_back(name);
        }
        ~PathSegment() {
            if (reader_.result_.ok) {
                reader_.path_.pop_back();
            }
        }
        PathSegment(const PathSegment&) = delete;
        PathSegment& operator=(const PathSegment&) = delete;

      private:
        StageReader& reader_;
    };

    template <typename T>
    bool recordObject(const VariantValue& value, T& record) {
        if (value.getType() != VariantValue::Type::MAP) {
            return fail("is not an object");
        }
        return readRecord(value.asValueMap(), record);
    }

    // Records under one key: a sequence holds one, a matrix column its index map.
    template <typename T>
    static std::size_t recordsIn(const T&) {
        return 1;
    }
    template <typename T>
    static std::size_t recordsIn(const std::map<std::int32_t, T>& column) {
        return column.size();
    }
    bool checkCrowding(const ObjectsData& stage);

    // Members in name order, so that reading (and which of two equal keys wins) does not depend
    // on the hash order of the map.
    static std::vector<const VariantMap::value_type*> sortedMembers(const VariantMap& map);
    static void leaveEmpty(ObjectsData& stage);

    bool fail(const std::string& problem);
    bool memberKey(const std::string& name, int& key);
    const VariantValue* member(const VariantMap& map, int key);
    const VariantValue* member(const VariantMap& map, const char* name);
    // A number from low to high (so never NaN or infinite); what names it in the message.
    bool numberValue(const VariantMap& map, int key, float& out, float low, float high,
                     const char* what);
    // Any number: within StageLimits::kMaxCoordinate of 0.
    bool number(const VariantMap& map, int key, float& out);
    // A width or height: 0 to StageLimits::kMaxLength.
    bool length(const VariantMap& map, int key, float& out);
    bool integer(const VariantMap& map, int key, std::int32_t& out);
    // A count of things drawn or tested one by one: 0 to max; what names them in the message.
    bool count(const VariantMap& map, int key, std::int32_t& out, std::int32_t max,
               const char* what);
    bool flag(const VariantMap& map, int key, bool& out);
    bool checkNumber(const VariantValue& value);
    bool checkInteger(const VariantValue& value);
    bool checkFlag(const VariantValue& value);
    const VariantMap* objectMember(const VariantMap& map, int key);

    StageReadMode mode_;
    std::vector<std::string> path_;
    StageReadResult result_;
};
