#pragma once

#include <cstdint>
#include <map>

#include "Classes/Game/Data/BarData.h"
#include "Classes/Game/Data/BestRecord.h"
#include "Classes/Game/Data/BlockData.h"
#include "Classes/Game/Data/BombData.h"
#include "Classes/Game/Data/FireData.h"
#include "Classes/Game/Data/GhostData.h"
#include "Classes/Game/Data/GoalData.h"
#include "Classes/Game/Data/GroundData.h"
#include "Classes/Game/Data/MissileData.h"
#include "Classes/Game/Data/ScaffoldData.h"
#include "Classes/Game/Data/SpikeData.h"
#include "Classes/Game/Data/SpringData.h"
#include "Classes/Game/Data/SwitcherData.h"
#include "Classes/Game/Data/TriangleData.h"

// A sequence: key (the object's x truncated to a whole number) -> record.
template <typename T>
using DataSequence = std::map<std::int32_t, T>;
// A matrix: column (x truncated) -> index (tells objects of a column apart) -> record.
template <typename T>
using DataMatrix = std::map<std::int32_t, std::map<std::int32_t, T>>;

// A whole stage, or the objects currently inside the run's streaming window.
// Maps iterate in ascending key order.
struct ObjectsData {
    std::int32_t stageId = 0;
    DataSequence<GroundData> grounds;
    DataMatrix<BarData> bars;
    DataMatrix<ScaffoldData> scaffolds;
    DataMatrix<BlockData> blocks;
    DataMatrix<TriangleData> triangles;
    DataMatrix<SpikeData> spikes;
    DataMatrix<BombData> bombs;
    DataMatrix<GhostData> ghosts;
    DataMatrix<FireData> fires;
    DataMatrix<MissileData> missiles;
    DataMatrix<SpringData> springs;
    GoalData goal;
    DataSequence<SwitcherData> switchers;
    BestRecord bestRecord;

    ObjectsData() = default;
    explicit ObjectsData(std::int32_t stage) : stageId(stage) {}
};
