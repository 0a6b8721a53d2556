/*
 * Counts where runs ended, one counter per percent of the course, and keeps the counters in a
 * small text file for each stage and mode. Loading reads the whole file and parses it strictly,
 * falling back to an empty map; saving turns the counters into the same text and commits it
 * through a staged file. The text writer and the parser must agree on the first line, the number
 * of counts and their range, or saved maps would load as empty.
 */
#include "Classes/Game/Manager/FallMap.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

#include "Classes/Game/Manager/RunArchive.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/StagedOutputFile.h"
#include "Engine/Base/TextNumber.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFileBytes = 4096;

}  // namespace

std::string FallMap::path(const std::string& dataFolder, int stage, int mode) {
    return (fs::path(dataFolder) / RunArchive::kFolderName /
            ("falls-stage" + std::to_string(stage) + "-mode" + std::to_string(mode) + ".txt"))
        .string();
}

int FallMap::bucketOf(float percent) {
    // Written as a negated comparison because NaN fails every comparison, so it lands here and
    // never reaches the conversion to int.
    if (!(percent > 0.0f)) {
        return 0;  // also NaN
    }
    const int bucket = static_cast<int>(std::floor(percent));
    // Keeps the index inside the array: 37.9 gives bucket 37, while 100 would give 100 and is put
    // into 99.
    return bucket >= kBuckets ? kBuckets - 1 : bucket;
}

void FallMap::add(float percent) {
    int& slot = counts_[static_cast<std::size_t>(bucketOf(percent))];
    // Stopping at kMaxCount keeps each count within the range parse accepts, so a saved map can be
    // read back.
    if (slot < kMaxCount) {
        ++slot;
    }
}

int FallMap::largest() const {
    int most = 0;
    for (int c : counts_) {
        most = c > most ? c : most;
    }
    return most;
}

std::string FallMap::toText() const {
    std::string text = std::string(kFormatLine) + "\n";
    for (int b = 0; b < kBuckets; ++b) {
        text += std::to_string(counts_[static_cast<std::size_t>(b)]);
        text += b + 1 < kBuckets ? " " : "\n";
    }
    return text;
}

std::optional<FallMap> FallMap::parse(const std::string& text, std::string& error) {
    // A full map stays far below this limit: 100 counts of at most 10 digits with their separators
    // take 1100 bytes, plus 18 for the first line.
    if (text.size() > kMaxFileBytes) {
        error = "is longer than a fall map may be";
        return std::nullopt;
    }
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kFormatLine) {
        error = std::string("is not a fall map: its first line is not \"") + kFormatLine + "\"";
        return std::nullopt;
    }
    FallMap map;
    std::string word;
    int b = 0;
    while (in >> word) {
        // Tested before the word is stored, since a 101st count would otherwise be written past
        // the end of the array.
        if (b >= kBuckets) {
            error = "has more than " + std::to_string(kBuckets) + " counts";
            return std::nullopt;
        }
        if (!TextNumber::parseWholeInt(word.c_str(), 0, kMaxCount,
                                       map.counts_[static_cast<std::size_t>(b)])) {
            error = "count " + std::to_string(b + 1) + " is not a count";
            return std::nullopt;
        }
        ++b;
    }
    if (b != kBuckets) {
        error = "is truncated: " + std::to_string(b) + " counts of " + std::to_string(kBuckets);
        return std::nullopt;
    }
    return map;
}

FallMap FallMap::load(const std::string& dataFolder, int stage, int mode) {
    const std::optional<std::string> text = FileUtils::readWholeFile(path(dataFolder, stage, mode));
    std::string error;
    // The parse error is dropped here: a missing file and a malformed one both give the caller an
    // empty map.
    std::optional<FallMap> map = text ? parse(*text, error) : std::nullopt;
    return map ? *map : FallMap();
}

bool FallMap::save(const std::string& dataFolder, int stage, int mode, std::string& error) const {
    const std::string file = path(dataFolder, stage, mode);
    std::error_code ec;
    // The result in `ec` is not checked; if the folder is unusable, opening the staged file fails
    // next and fills `error`.
    fs::create_directories(fs::path(file).parent_path(), ec);
    std::unique_ptr<StagedOutputFile> out = StagedOutputFile::open(file, error);
    if (!out) {
        return false;
    }
    const std::string text = toText();
    if (std::fwrite(text.data(), 1, text.size(), out->stream()) != text.size()) {
        // A short write abandons the staged file, so the partial text is not committed over the
        // existing map.
        out->abandon();
        error = "cannot write " + file + ": a write to it failed";
        return false;
    }
    return out->commit(error);
}

bool FallMap::clear(const std::string& dataFolder, int stage, int mode, std::string& error) {
    const std::string file = path(dataFolder, stage, mode);
    std::error_code ec;
    fs::remove(file, ec);  // a file that is not there is already cleared
    if (ec) {
        error = "cannot remove " + file + ": " + ec.message();
        return false;
    }
    return true;
}
