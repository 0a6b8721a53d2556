/*
 * Keeps typed settings in memory, answers lookups from that map and rewrites the whole file on
 * each set. Work starts lazily: a typed getter, a setter or flush calls ensureOpen, which opens
 * the folder, takes its lock and loads the file; later lookups touch only items_. state_ and
 * memoryOnly_ together decide whether the disk is used, so open, close and setMemoryOnly change
 * them along with the items. Load tries to put a damaged file aside before a later write can
 * replace it. No mutex guards the shared state, so callers on several threads must serialise their
 * calls.
 */
#include "Engine/Base/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/QuotedText.h"

namespace fs = std::filesystem;

namespace {

// The first free name "<path>.unreadable-N".
std::string asideName(const std::string& path) {
    std::error_code ec;
    // Numbers run from 1 to 999: with "settings.json.unreadable-1" present the result is
    // "settings.json.unreadable-2". An empty result means that all are taken, and both callers
    // test for it.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        if (!fs::exists(aside, ec)) {
            return aside;
        }
    }
    return std::string();
}

// Moves an unreadable file aside under a name that is not taken yet, so nothing is lost.
void setAside(const std::string& path, const std::string& why) {
    const std::string aside = asideName(path);
    if (aside.empty()) {
        platformLogError("settings: %s could not be read (%s); using defaults", path.c_str(),
                         why.c_str());
        return;
    }
    // The new name is in the same folder, so even a huge file moves without its data being copied.
    // If the rename fails, the file stays in place and load still carries on with no items.
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        platformLogError("settings: cannot move unreadable %s aside: %s", path.c_str(),
                         ec.message().c_str());
    } else {
        platformLogError("settings: %s could not be read (%s); kept as %s, using defaults",
                         path.c_str(), why.c_str(), aside.c_str());
    }
}

// Some items could not be read: the readable ones stay in use, and a copy of the whole file is
// kept so that the unreadable ones are not lost when the store next writes.
void keepCopyAside(const std::string& path, const std::vector<std::string>& keys) {
    // With seven unreadable keys the text lists five and ends in " and 2 more".
    std::string skipped;  // the keys, quoted and comma-separated, at most a few shown
    for (std::size_t i = 0; i < keys.size() && i < 5; ++i) {
        if (i > 0) {
            skipped += ", ";
        }
        skipped += QuotedText::quote(keys[i]);
    }
    if (keys.size() > 5) {
        skipped += " and " + std::to_string(keys.size() - 5) + " more";
    }
    // Copied rather than renamed, because the original still holds the items in use and stays the
    // current file until a flush replaces it. Without options copy_file fails on an existing
    // target, so an older copy is not overwritten.
    const std::string aside = asideName(path);
    std::error_code ec;
    if (!aside.empty()) {
        fs::copy_file(path, aside, ec);
    }
    if (aside.empty() || ec) {
        platformLogError("settings: items %s of %s could not be read; using their defaults",
                         skipped.c_str(), path.c_str());
    } else {
        platformLogError(
            "settings: items %s of %s could not be read; using their defaults, file kept as %s",
            skipped.c_str(), path.c_str(), aside.c_str());
    }
}

}  // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

bool SettingsStore::open(const std::string& folder) {
    // The old lock must go before a new one is taken, or reopening the same folder would meet our
    // own lock. The argument may be a reference to folder_ itself, as it is from ensureOpen, so
    // close must not clear folder_.
    close();
    folder_ = folder;
    memoryOnly_ = false;
    lastError_.clear();
    std::error_code ec;
    fs::create_directories(folder_, ec);  // a failure shows in the lock and in the writes
    std::string error;
    switch (lock_.acquire(folder_, error)) {
        case DataFolderLock::Result::InUse:
            // Unlike Closed, Refused is not retried by ensureOpen; the store stays so until open,
            // close or setMemoryOnly is called.
            state_ = State::Refused;
            lastError_ = error;
            platformLogError("settings: %s", error.c_str());
            return false;
        case DataFolderLock::Result::Unavailable:
            // Without a lock file nothing can be created in the folder either, so no write of
            // ours can race another writer's: read what is there, and let the writes report.
            lastError_ = error;
            platformLogError("settings: %s", error.c_str());
            break;
        case DataFolderLock::Result::Locked:
            SettingsFile::removeStaleTemporaries(folder_);
            break;
    }
    state_ = State::Open;
    load();
    return true;
}

void SettingsStore::close() {
    // Unsaved items are dropped, not flushed. folder_, memoryOnly_ and lastError_ survive, so the
    // next access can reopen the same folder and the last failure stays readable.
    lock_.release();
    state_ = State::Closed;
    unsaved_ = false;
    items_.clear();
}

const std::string& SettingsStore::getDataFolder() {
    // The choice is made once and kept, so later changes to the environment variable have no
    // effect. A variable set to an empty text counts as unset.
    if (folder_.empty()) {
        const char* fromEnv = std::getenv("PLOVANTIS_DATA_DIR");
        if (fromEnv && *fromEnv) {
            folder_ = fromEnv;
        } else if (!FileUtils::getInstance().getWritablePath().empty()) {
            folder_ = FileUtils::getInstance().getWritablePath();
        } else {
            folder_ = "plovantis-data";
        }
    }
    return folder_;
}

std::string SettingsStore::getFilePath() {
    return (fs::path(getDataFolder()) / SettingsFile::kFileName).string();
}

void SettingsStore::reload() {
    // Items that were never saved are lost here too. Unless the store is open on a folder, this
    // only empties the map.
    items_.clear();
    unsaved_ = false;
    if (state_ == State::Open && !memoryOnly_) {
        load();
    }
}

void SettingsStore::setMemoryOnly(bool memoryOnly) {
    // Runs even when the flag does not change, so a second call with true forgets the items set
    // since the first.
    close();
    memoryOnly_ = memoryOnly;
}

void SettingsStore::ensureOpen() {
    if (state_ == State::Closed && !memoryOnly_) {
        open(getDataFolder());
    }
}

void SettingsStore::load() {
    items_.clear();
    const std::string path = getFilePath();
    std::error_code ec;
    // A missing file is no error: the store starts empty, with nothing logged or set aside.
    if (!fs::exists(path, ec)) {
        return;
    }
    // Checks first: a huge file is set aside without being read into memory, and something that
    // is not a file (a pipe would block the read for ever) without being opened.
    const bool regular = fs::is_regular_file(path, ec);
    // When the size query fails, file_size returns the largest uintmax_t and sets ec, so the limit
    // test looks at ec first; otherwise a failed query would be reported as a huge file. The read
    // is then tried anyway. A file of exactly 4194304 bytes is within the limit.
    const std::uintmax_t size = regular ? fs::file_size(path, ec) : 0;
    std::optional<std::string> text;
    SettingsFile::Parsed parsed;
    if (!regular) {
        parsed.problem = "it is not a regular file";
    } else if (!ec && size > SettingsFile::kMaxBytes) {
        parsed.problem = "it is larger than " + std::to_string(SettingsFile::kMaxBytes) + " bytes";
    } else if (!(text = FileUtils::readWholeFile(path))) {
        parsed.problem = "it cannot be opened";
    } else {
        parsed = SettingsFile::parse(*text);
    }
    if (!parsed.readable) {
        setAside(path, parsed.problem);
        return;
    }
    if (!parsed.skipped.empty()) {
        keepCopyAside(path, parsed.skipped);
    }
    items_ = std::move(parsed.items);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureOpen();
    const auto it = items_.find(key);
    if (it != items_.end()) {
        // get_if gives null when the variant holds another type, and nothing is converted: after
        // setIntegerForKey stores 3, getFloatForKey returns its default, not 3.0. The other typed
        // getters work the same way.
        if (const bool* v = std::get_if<bool>(&it->second)) {
            return *v;
        }
    }
    return defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureOpen();
    const auto it = items_.find(key);
    if (it != items_.end()) {
        if (const int* v = std::get_if<int>(&it->second)) {
            return *v;
        }
    }
    return defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    ensureOpen();
    const auto it = items_.find(key);
    if (it != items_.end()) {
        if (const float* v = std::get_if<float>(&it->second)) {
            return *v;
        }
    }
    return defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    ensureOpen();
    const auto it = items_.find(key);
    if (it != items_.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) {
            return *v;
        }
    }
    return defaultValue;
}

bool SettingsStore::setBoolForKey(const std::string& key, bool value) {
    return set(key, value);
}
bool SettingsStore::setIntegerForKey(const std::string& key, int value) {
    return set(key, value);
}
bool SettingsStore::setFloatForKey(const std::string& key, float value) {
    return set(key, value);
}
bool SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    return set(key, value);
}

bool SettingsStore::set(const std::string& key, Value value) {
    // Opening comes before the assignment because load replaces items_ and would wipe a value
    // stored earlier. unsaved_ is raised before flush so that a failed write leaves it true.
    ensureOpen();
    items_[key] = std::move(value);
    unsaved_ = true;
    return flush();
}

bool SettingsStore::failWrite(const std::string& error) {
    lastError_ = error;
    platformLogError("settings: %s", error.c_str());
    return false;
}

bool SettingsStore::flush() {
    ensureOpen();
    if (memoryOnly_) {
        // With no file to fall behind, memory-only items count as saved.
        unsaved_ = false;
        return true;
    }
    if (state_ == State::Refused) {
        return failWrite("not saved: data folder " + folder_ +
                         " is already in use by another process");
    }
    std::string text;
    std::string error;
    // The whole map is encoded each time, so one successful flush also saves items whose own write
    // failed earlier. Encoding precedes any write, so a failure here leaves the file untouched.
    if (!SettingsFile::encode(items_, text, error)) {
        return failWrite(error + "; " + getFilePath() + " left as it was");
    }
    if (!SettingsFile::writeDurably(folder_, text, error)) {
        return failWrite(error);
    }
    unsaved_ = false;
    return true;
}
