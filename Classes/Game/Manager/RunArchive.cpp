/*
 * Stores finished runs as files and decides which of them stay. A save turns the run into text,
 * writes it under the next free sequence number, prunes old files, and only then compares the run
 * with the best one kept for its stage and mode. The sequence is not stored anywhere: it is read
 * back from the file names each time, so the names made by lastRunName and read by sequenceOf have
 * to agree.
 */
#include "Classes/Game/Manager/RunArchive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Engine/Base/StagedOutputFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLastPrefix = "last-";
constexpr const char* kExtension = ".run";

// The sequence number of a last run's file name, or -1 for any other name.
long long sequenceOf(const std::string& name) {
    const std::size_t prefix = std::strlen(kLastPrefix);
    const std::size_t extension = std::strlen(kExtension);
    // The length test comes first so that the subtraction below it cannot wrap and at least one
    // character is left between prefix and extension. For "last-000123.run" the middle is
    // "000123", giving 123.
    if (name.size() <= prefix + extension || name.compare(0, prefix, kLastPrefix) != 0 ||
        name.compare(name.size() - extension, extension, kExtension) != 0) {
        return -1;
    }
    const std::string digits = name.substr(prefix, name.size() - prefix - extension);
    // Fifteen digits fit a long long with room to spare, so the loop below cannot overflow.
    if (digits.size() > 15) {
        return -1;
    }
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string lastRunName(long long sequence) {
    char name[48];
    // The width of 6 is a minimum: 42 becomes "last-000042.run", and 1000000 keeps its seven
    // digits.
    std::snprintf(name, sizeof name, "%s%06lld%s", kLastPrefix, sequence, kExtension);
    return name;
}

// A temporary of StagedOutputFile ("<name>.run.tmp-<pid>-<n>").
bool isTemporary(const std::string& name) {
    return name.find(std::string(kExtension) + ".tmp-") != std::string::npos;
}

}  // namespace

RunArchive::RunArchive(std::string dataFolder)
    : folder_((fs::path(dataFolder) / kFolderName).string()) {}

std::string RunArchive::bestRunPath(int stage, int mode) const {
    return (fs::path(folder_) /
            ("best-stage" + std::to_string(stage) + "-mode" + std::to_string(mode) + kExtension))
        .string();
}

std::optional<long long> RunArchive::newestSequence() const {
    std::error_code ec;
    std::optional<long long> newest;
    // A folder that does not exist yet sets ec, so the loop is skipped and the result is nullopt.
    // The whole folder is scanned because directory entries come in no particular order.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const long long sequence = sequenceOf(it->path().filename().string());
        if (sequence >= 0 && (!newest || sequence > *newest)) {
            newest = sequence;
        }
    }
    return newest;
}

std::string RunArchive::lastRunPath() const {
    const std::optional<long long> newest = newestSequence();
    return newest ? (fs::path(folder_) / lastRunName(*newest)).string() : std::string();
}

bool RunArchive::isBetter(const RunRecord& candidate, const RunRecord& kept) {
    if (candidate.cleared != kept.cleared) {
        return candidate.cleared;
    }
    if (candidate.cleared) {
        return candidate.seconds < kept.seconds;
    }
    return candidate.distance > kept.distance;
}

bool RunArchive::writeFile(const std::string& path, const std::string& text,
                           std::string& error) const {
    std::unique_ptr<StagedOutputFile> out = StagedOutputFile::open(path, error);
    if (!out) {
        return false;
    }
    if (std::fwrite(text.data(), 1, text.size(), out->stream()) != text.size()) {
        out->abandon();
        error = "cannot write " + path + ": a write to it failed";
        return false;
    }
    // Buffered data can still fail to be written after fwrite has accepted it, so the commit's own
    // result decides.
    return out->commit(error);
}

void RunArchive::prune(long long newest) const {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // With newest 25 and kLastRuns 20, sequences up to 5 are removed and 6 to 25 stay.
        const long long sequence = sequenceOf(name);
        // Only the game that holds the data folder's lock saves runs: a temporary here is one
        // whose writer died.
        if ((sequence >= 0 && sequence <= newest - kLastRuns) || isTemporary(name)) {
            std::error_code ignored;
            // A file that cannot be removed does not fail the save; its number stays below the
            // limit, so a later prune tries it again.
            fs::remove(it->path(), ignored);
        }
    }
}

bool RunArchive::save(const RunRecord& run, std::string& error) {
    const std::string text = run.toText();
    // Checked before anything is written, since RunRecord::parse would refuse a file over this
    // size.
    if (text.size() > RunRecord::kMaxBytes) {
        error = "the run is not kept: its file would be " + std::to_string(text.size()) +
                " bytes, more than a run file may have (" + std::to_string(RunRecord::kMaxBytes) +
                ")";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_, ec)) {
        error =
            "cannot make the folder " + folder_ + ": " +
            (fs::exists(folder_) ? std::string("a file of that name is in the way") : ec.message());
        return false;
    }
    // The first run in an empty folder gets 1. The newest file survives pruning, so counting on
    // from it does not reuse a number that is still taken.
    const long long sequence = newestSequence().value_or(0) + 1;
    if (!writeFile((fs::path(folder_) / lastRunName(sequence)).string(), text, error)) {
        return false;
    }
    // Pruning waits until the new file is in place, so a failed write costs no older run.
    prune(sequence);
    if (run.startArea != 0) {
        return true;
    }
    const std::string best = bestRunPath(run.stage, run.mode);
    std::string keptError;
    // Trouble reading the old best goes into its own string: it leads to a replacement, not to a
    // failed save.
    const std::optional<RunRecord> kept = RunRecord::load(best, keptError);
    // A best that is missing, cannot be read any more (a broken file) or was played on another
    // stage file (it could not be watched) is replaced.
    if (kept && kept->stage == run.stage && kept->mode == run.mode &&
        kept->stageSha256 == run.stageSha256 && !isBetter(run, *kept)) {
        return true;
    }
    // If this write fails the run is still kept among the last runs, although save returns false.
    return writeFile(best, text, error);
}
