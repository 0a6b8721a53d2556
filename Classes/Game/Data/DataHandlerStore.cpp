/*
 * Places the cursors that name the next column of each object kind to bring into a run, and reads
 * and writes the best distance. A run from the start takes the first key of each map, while a run
 * from the middle takes keys from a given x onward and looks up the ground separately. The
 * one-argument initObjectsData instead adds the default start records to a stage. Best records are
 * addressed by the cursors' mode and stageId, which must be set beforehand.
 */
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Engine/Base/TextNumber.h"

namespace {

int bestRecordIndex(const UserObjectsData& cursors) {
    return PrivateUserDefault::stageIndex(cursors.mode, cursors.stageId);
}

}  // namespace

bool DataHandler::initObjectsData(const ObjectsData& stage, UserObjectsData& cursors) {
    cursors.nextGround = getFirstKey(stage.grounds);
    cursors.nextBar = getFirstKey(stage.bars);
    cursors.nextScaffold = getFirstKey(stage.scaffolds);
    cursors.nextBlock = getFirstKey(stage.blocks);
    cursors.nextTriangle = getFirstKey(stage.triangles);
    cursors.nextSpike = getFirstKey(stage.spikes);
    cursors.nextBomb = getFirstKey(stage.bombs);
    cursors.nextGhost = getFirstKey(stage.ghosts);
    cursors.nextFire = getFirstKey(stage.fires);
    cursors.nextMissile = getFirstKey(stage.missiles);
    cursors.nextSpring = getFirstKey(stage.springs);
    // The goal is a single record, not a map, so its cursor is its x truncated the way map keys
    // are.
    cursors.nextGoal = TextNumber::truncateToInt(static_cast<double>(stage.goal.position.x));
    cursors.nextSwitcher = getFirstKey(stage.switchers);
    return true;
}

bool DataHandler::initObjectsDataFromMiddle(const ObjectsData& stage, UserObjectsData& cursors,
                                            int from) {
    cursors.nextBar = getMinKey(stage.bars, from);
    cursors.nextScaffold = getMinKey(stage.scaffolds, from);
    cursors.nextBlock = getMinKey(stage.blocks, from);
    cursors.nextTriangle = getMinKey(stage.triangles, from);
    cursors.nextSpike = getMinKey(stage.spikes, from);
    cursors.nextBomb = getMinKey(stage.bombs, from);
    cursors.nextGhost = getMinKey(stage.ghosts, from);
    cursors.nextFire = getMinKey(stage.fires, from);
    cursors.nextMissile = getMinKey(stage.missiles, from);
    cursors.nextSpring = getMinKey(stage.springs, from);
    cursors.nextGoal = TextNumber::truncateToInt(static_cast<double>(stage.goal.position.x));
    cursors.nextSwitcher = getMinKey(stage.switchers, from);
    // Grounds are long, so the slab under from may begin well before it, and a search from that x
    // onward would skip it. The switcher names its ground directly; nextSwitcher must already be
    // set here.
    const auto switcher = stage.switchers.find(cursors.nextSwitcher);
    if (switcher != stage.switchers.end()) {
        cursors.nextGround = switcher->second.groundKey;
        return true;
    }
    // No border at or after from: start the grounds at the one under from (or the next one),
    // so that every cursor still names a real column or -1.
    auto ground = stage.grounds.upper_bound(from);
    // upper_bound gives the first key beyond from, so one step back is the last key at or before
    // it. With grounds at 0, 400 and 900, from 500 gives 400. If all keys lie beyond from, the
    // first is kept; an empty map gives -1.
    if (ground != stage.grounds.begin()) {
        --ground;
    }
    cursors.nextGround = ground == stage.grounds.end() ? -1 : ground->first;
    return true;
}

bool DataHandler::initObjectsData(ObjectsData& stage) {
    insert(stage, getDefaultStartGround(), 0);
    insert(stage, getDefaultStartSwitcher(), 0);
    return true;
}

// Loads the stored record into the cursors and returns it; nothing is written to storage.
int DataHandler::setBestRecord(UserObjectsData& cursors) {
    cursors.bestRecord = PrivateUserDefault::getBestRecord(bestRecordIndex(cursors));
    return cursors.bestRecord;
}

bool DataHandler::saveBestRecord(const UserObjectsData& cursors, const PlayerData& player) {
    const int index = bestRecordIndex(cursors);
    const int saved = PrivateUserDefault::getBestRecord(index);
    // The untruncated distance is compared with the stored whole number: against 500, a run of
    // 500.0 is refused but 500.4 passes and stores 500 again. The cursors' own bestRecord is not
    // refreshed.
    if (player.positionX <= static_cast<float>(saved)) {
        return false;
    }
    return PrivateUserDefault::setBestRecord(
        index, TextNumber::truncateToInt(static_cast<double>(player.positionX)));
}
