#include "Engine/Base/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/QuotedText.h"
#include "Engine/Base/SettingsAside.h"
#include "Engine/Base/Utf8Text.h"

namespace fs = std::filesystem;

namespace {

// The keys, quoted and comma-separated, at most a few shown.
std::string someKeys(const std::vector<std::string>& keys) {
    std::string shown;
    for (std::size_t i = 0; i < keys.size() && i < 5; ++i) {
        if (i > 0) {
            shown += ", ";
        }
        shown += QuotedText::quote(keys[i]);
    }
    if (keys.size() > 5) {
        shown += " and " + std::to_string(keys.size() - 5) + " more";
    }
    return shown;
}

}  // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

bool SettingsStore::open(const std::string& folder) {
    close();
    folder_ = folder;
    memoryOnly_ = false;
    lastError_.clear();
    writesRefused_.clear();
    std::error_code ec;
    fs::create_directories(folder_, ec);  // a failure shows in the lock and in the writes
    std::string error;
    switch (lock_.acquire(folder_, error)) {
        case DataFolderLock::Result::InUse:
            state_ = State::Refused;
            lastError_ = error;
            writesRefused_ = error;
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
    lock_.release();
    state_ = State::Closed;
    unsaved_ = false;
    transactionDepth_ = 0;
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
    if (!fs::exists(path, ec)) {
        return;
    }
    // Checks first: a huge file is set aside without being read into memory, and something that
    // is not a file (a pipe would block the read for ever) without being opened.
    const bool regular = fs::is_regular_file(path, ec);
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
        std::string error;
        const std::string aside = SettingsAside::move(path, error);
        if (aside.empty()) {
            // Starting from defaults would write over it: it stays, and nothing is written.
            writesRefused_ = path + " could not be read (" + parsed.problem + ") nor kept aside (" +
                             error + "); it is left as it was";
            platformLogError("settings: %s", writesRefused_.c_str());
        } else {
            platformLogError("settings: %s could not be read (%s); kept as %s, using defaults",
                             path.c_str(), parsed.problem.c_str(), aside.c_str());
        }
        return;
    }
    std::string notUsed;
    if (!parsed.skipped.empty()) {
        notUsed = "items " + someKeys(parsed.skipped) + " could not be read; using their defaults";
    }
    if (!parsed.duplicates.empty()) {
        notUsed += std::string(notUsed.empty() ? "" : "; ") + "keys " +
                   someKeys(parsed.duplicates) + " are given more than once; using the last";
    }
    if (!notUsed.empty()) {
        keepCopyAside(path, *text, notUsed);
    }
    items_ = std::move(parsed.items);
}

// Part of the file is not used: the rest stays in use, and a copy of the whole file is kept so
// that what is not used is not lost when the store next writes.
void SettingsStore::keepCopyAside(const std::string& path, const std::string& text,
                                  const std::string& whatIsNotUsed) {
    std::string error;
    const std::string aside = SettingsAside::copy(path, text, error);
    if (aside.empty()) {
        writesRefused_ = path + ": " + whatIsNotUsed + ", and no copy could be kept (" + error +
                         "); it is left as it was";
        platformLogError("settings: %s", writesRefused_.c_str());
        return;
    }
    platformLogError("settings: %s: %s; file kept as %s", path.c_str(), whatIsNotUsed.c_str(),
                     aside.c_str());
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
    ensureOpen();
    const std::string* text = std::get_if<std::string>(&value);
    if (!Utf8Text::isValid(key) || (text != nullptr && !Utf8Text::isValid(*text))) {
        // Stored, it would make the file something other than UTF-8 JSON, which other readers
        // refuse; changed on the way in, it would not read back as it was given.
        return failWrite("not stored: item " + QuotedText::quote(key) + " is not UTF-8 text");
    }
    items_[key] = std::move(value);
    unsaved_ = true;
    if (transactionDepth_ > 0) {
        return memoryOnly_ || writesRefused_.empty();
    }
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
        unsaved_ = false;
        return true;
    }
    if (transactionDepth_ > 0) {
        return true;  // the commit writes
    }
    std::string error;
    if (writesRefused_.empty() && lock_.isHeld() && !lock_.isStillHeld(error)) {
        // Someone else may have the folder now: this copy's items would replace theirs.
        writesRefused_ = error;
    }
    if (!writesRefused_.empty()) {
        return failWrite("not saved: " + writesRefused_);
    }
    std::string text;
    if (!SettingsFile::encode(items_, text, error)) {
        return failWrite(error + "; " + getFilePath() + " left as it was");
    }
    if (!SettingsFile::writeDurably(folder_, text, error)) {
        return failWrite(error);
    }
    unsaved_ = false;
    return true;
}

void SettingsStore::beginTransaction() {
    ensureOpen();
    ++transactionDepth_;
}

bool SettingsStore::commitTransaction() {
    if (transactionDepth_ > 0) {
        --transactionDepth_;
    }
    return !unsaved_ || flush();  // flush waits while an outer transaction is still open
}
