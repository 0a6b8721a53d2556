#pragma once

#include <array>
#include <optional>
#include <string>

// Where the player's runs of one stage and mode ended without a clear: a count per 1 % of the
// course (bucket b holds the runs that ended at b % up to b + 1 %; 100 % and beyond count in
// bucket 99). Kept in the data folder as "runs/falls-stage<n>-mode<m>.txt":
//   plovantis-falls 1
//   <100 counts, separated by single spaces>
// written whole under a temporary name and renamed into place (StagedOutputFile). A file that
// cannot be read counts as empty and is replaced by the next write.
class FallMap {
  public:
    static constexpr int kBuckets = 100;
    static constexpr const char* kFormatLine = "plovantis-falls 1";
    static constexpr int kMaxCount = 1000000000;  // a bucket stops counting there

    // The map of `stage` and `mode` in `dataFolder` (empty when there is none yet).
    static FallMap load(const std::string& dataFolder, int stage, int mode);
    // nullopt with `error` when the text is not a fall map.
    static std::optional<FallMap> parse(const std::string& text, std::string& error);
    static std::string path(const std::string& dataFolder, int stage, int mode);
    // Forgets where the runs of `stage` and `mode` ended: removes its file (one rename-free
    // unlink, so a crash leaves the whole old map or none; never half of one). True when no
    // map is left; false with `error` naming the file and the reason.
    static bool clear(const std::string& dataFolder, int stage, int mode, std::string& error);

    // Counts one run that ended at `percent` of the course.
    void add(float percent);
    // Writes the map; false with `error` naming the file and the reason.
    bool save(const std::string& dataFolder, int stage, int mode, std::string& error) const;
    std::string toText() const;

    int count(int bucket) const { return counts_[static_cast<std::size_t>(bucket)]; }
    int largest() const;
    static int bucketOf(float percent);

  private:
    std::array<int, kBuckets> counts_{};
};
