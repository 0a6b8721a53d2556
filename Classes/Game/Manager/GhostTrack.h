#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct RunRecord;

// Where the runner of a recorded run was at every update of that run: the run's touches played
// headless on a DataManager of its own (no drawing delegates, the headless presentation
// answering the movies) on display frames of kFrameTime through the game layer's 1/90 s step
// rule, as `plovantis-sim --hz 60` plays a touch script; one sample per update. The ghost of
// the best run is drawn from it.
//
// Built once, before the run it is shown in starts; looking a time up allocates nothing. The
// saved progress is neither read for writing nor changed: the run's own bookkeeping is off and
// the run-wide facts the simulation touches (the area reached, the new-best flag) are put back.
class GhostTrack {
  public:
    // One update: the start of its display frame (seconds from the start of the run) and the
    // runner's course position after it (design units, the feet; the trace's x and y).
    struct Sample {
        double time = 0.0;
        float x = 0.0f;
        float y = 0.0f;
    };

    static constexpr double kFrameHz = 60.0;
    // Simulated seconds beyond the run's recorded time before the simulation gives up.
    static constexpr double kExtraSeconds = 5.0;

    // Simulates `run` on the stage file `stageFile` (empty: "STAGE_<n>.txt" of the resources).
    // False, with `error` naming the reason, when the run is not one a ghost can follow (it
    // started from an area border, its stage or mode is unknown, the stage does not load);
    // the track is then empty.
    bool build(const RunRecord& run, const std::string& stageFile, std::string& error);
    void clear() { samples_.clear(); }

    bool empty() const { return samples_.empty(); }
    std::size_t size() const { return samples_.size(); }
    const std::vector<Sample>& samples() const { return samples_; }
    // The sample of the last update whose display frame started at or before `runTime`
    // (within 1e-6 s, as touches fall due): the last one once the run has ended; nullptr
    // before the first update or when the track is empty.
    const Sample* at(double runTime) const;
    // True when the run it follows was over by `runTime` (after its last update's frame).
    bool hasEnded(double runTime) const;

  private:
    std::vector<Sample> samples_;
};
