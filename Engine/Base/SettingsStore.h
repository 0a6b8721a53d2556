#pragma once

#include <map>
#include <string>
#include <variant>

#include "Engine/Base/DataFolderLock.h"
#include "Engine/Base/SettingsFile.h"

// The persistent key-value settings store: typed items (bool, int, float, string) kept in one
// JSON file, "settings.json", in a data folder. Every write is made durable before it returns
// (temporary file, fsync, rename, fsync of the folder), so a crash leaves either the old or the
// new file. A file that cannot be read is renamed aside ("settings.json.unreadable-N"), logged,
// and the store starts from defaults; an item that cannot be read yields its default, and a copy
// of the file is kept aside before the next write drops it. Reads of an absent key, or of a key
// stored with another type, return the caller's default.
//
// While open on a folder the store holds that folder's advisory lock ("settings.lock"), so two
// processes never write over each other's progress: the second one's open fails with
// "data folder <folder> is already in use by another process".
class SettingsStore {
  public:
    using Value = SettingsFile::Value;

    static SettingsStore& getInstance();

    // Opens the store on a data folder: creates the folder if needed, takes its lock and loads
    // its file. False only when another process (or another open of it) holds the folder; the
    // store is then refused: reads give defaults, writes fail, and getLastError() names the
    // folder. A folder that cannot be created or written is still opened (reads give defaults
    // or what can be read); its writes then fail and are reported.
    bool open(const std::string& folder);
    // The same as open(folder).
    bool setDataFolder(const std::string& folder) { return open(folder); }
    // Releases the lock and forgets the items. The next read or write opens the same folder
    // again.
    void close();
    bool isOpen() const { return state_ == State::Open; }

    // The folder in use. Before any open it comes from the PLOVANTIS_DATA_DIR environment
    // variable, else the platform's writable path, else "./plovantis-data"; the first read or
    // write then opens it.
    const std::string& getDataFolder();
    std::string getFilePath();

    bool getBoolForKey(const std::string& key, bool defaultValue);
    int getIntegerForKey(const std::string& key, int defaultValue);
    float getFloatForKey(const std::string& key, float defaultValue);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    // Each setter stores the item and flushes; false when the file could not be written (the
    // item stays in memory and the next successful flush writes it).
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // Writes the current items durably. False when it failed: logged, and getLastError() says
    // which file and why (or that the folder is in use).
    bool flush();
    // True while some item set since the last successful flush is not on disk (a write failed).
    bool hasUnsavedChanges() const { return unsaved_; }
    // The most recent failure of open or flush in one line; empty when there was none since the
    // last open.
    const std::string& getLastError() const { return lastError_; }

    // Forgets the loaded items and reads the file again, keeping the lock (tests).
    void reload();

    // Memory only: items are kept but never read from or written to disk (tools that run
    // thousands of simulated runs, and tests). Switching it on closes the folder and forgets the
    // loaded items; switching it off opens the folder again on the next read or write.
    void setMemoryOnly(bool memoryOnly);
    bool isMemoryOnly() const { return memoryOnly_; }

  private:
    enum class State {
        Closed,   // nothing loaded; the next read or write opens folder_
        Open,     // items loaded; the lock is held unless the folder could not take one
        Refused,  // another process holds the folder: defaults, and every write fails
    };

    SettingsStore() = default;
    void ensureOpen();
    void load();
    bool set(const std::string& key, Value value);
    bool failWrite(const std::string& error);

    std::string folder_;
    State state_ = State::Closed;
    bool memoryOnly_ = false;
    bool unsaved_ = false;
    std::string lastError_;
    DataFolderLock lock_;
    std::map<std::string, Value> items_;
};
