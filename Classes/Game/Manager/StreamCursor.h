#pragma once

#include <cstddef>

#include "Classes/Game/Data/ObjectsData.h"

// Where the add pass of one kind stopped in the whole stage's map. The next pass resumes at that
// node instead of searching the stage for the next key: on a long stage that search descends
// through nodes that are no longer in the cache, and it would make a frame's cost grow with the
// stage's length.
//
// Invariant the run keeps: while a run streams a stage, no record is added to or removed from
// the stage's maps (records may change in place). The cursor checks the map it belongs to, that
// map's size and the key it points at before it is trusted; replacing the stage must `reset()`
// every cursor, since a new stage can reuse the old one's address.
template <typename Map>
class StreamCursor {
  public:
    using Iterator = typename Map::const_iterator;

    // The first entry whose key is at least `next`.
    Iterator resume(const Map& map, int next) const {
        if (map_ == &map && size_ == map.size() && at_ != map.end() && at_->first == next) {
            return at_;
        }
        return map.lower_bound(next);
    }
    void remember(const Map& map, Iterator at) {
        map_ = &map;
        size_ = map.size();
        at_ = at;
    }
    void reset() { map_ = nullptr; }

  private:
    const Map* map_ = nullptr;
    std::size_t size_ = 0;
    Iterator at_{};
};

// One cursor per streamed kind of the stage.
struct StageStreamCursors {
    StreamCursor<DataSequence<GroundData>> grounds;
    StreamCursor<DataMatrix<BarData>> bars;
    StreamCursor<DataMatrix<ScaffoldData>> scaffolds;
    StreamCursor<DataMatrix<BlockData>> blocks;
    StreamCursor<DataMatrix<TriangleData>> triangles;
    StreamCursor<DataMatrix<SpikeData>> spikes;
    StreamCursor<DataMatrix<BombData>> bombs;
    StreamCursor<DataMatrix<GhostData>> ghosts;
    StreamCursor<DataMatrix<FireData>> fires;
    StreamCursor<DataMatrix<MissileData>> missiles;
    StreamCursor<DataMatrix<SpringData>> springs;
    StreamCursor<DataSequence<SwitcherData>> switchers;

    void reset() { *this = StageStreamCursors(); }
};
