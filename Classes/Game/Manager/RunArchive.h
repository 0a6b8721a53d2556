#pragma once

#include <optional>
#include <string>

#include "Classes/Game/Manager/RunRecord.h"

// The recorded runs in a data folder's "runs" folder: the last kLastRuns runs
// ("last-<sequence>.run", the sequence counting up from 1, six digits or more) and, for each
// stage and mode, the best run from the start ("best-stage<n>-mode<m>.run"), kept until a
// better one replaces it. Every file is written under a temporary name and renamed into place
// when complete (StagedOutputFile), so a crash leaves the old file or the new one. Saving
// prunes the folder: last runs beyond the newest kLastRuns, and temporaries left by a writer
// that died, are removed; files of other names are left alone.
//
// Better: a clear beats a run that was not cleared; between clears the shorter run time wins,
// otherwise the longer distance; a tie keeps the run already kept. Runs started from an area
// border (a continue) are kept among the last runs but are never a best.
class RunArchive {
  public:
    static constexpr const char* kFolderName = "runs";
    static constexpr int kLastRuns = 20;

    // The archive in `dataFolder`/runs (the folder is made when a run is saved).
    explicit RunArchive(std::string dataFolder);

    // Saves `run` as the newest last run and, when it is better, as its stage and mode's best.
    // False with `error` naming the file and the reason (the folder cannot be made or written,
    // the run's text would be larger than a run file may be); what was kept stays as it was.
    bool save(const RunRecord& run, std::string& error);

    const std::string& folder() const { return folder_; }
    // The newest last run's path, or empty when there is none.
    std::string lastRunPath() const;
    // The path the best run of a stage and mode has (whether or not it exists yet).
    std::string bestRunPath(int stage, int mode) const;
    // True when `candidate` should replace `kept` as the best.
    static bool isBetter(const RunRecord& candidate, const RunRecord& kept);

  private:
    // The highest sequence number of the last runs, or nullopt when there are none.
    std::optional<long long> newestSequence() const;
    // Removes the last runs older than the newest kLastRuns and stale temporaries.
    void prune(long long newest) const;
    bool writeFile(const std::string& path, const std::string& text, std::string& error) const;

    std::string folder_;
};
