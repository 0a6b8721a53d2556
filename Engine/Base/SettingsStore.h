#pragma once

#include <map>
#include <string>
#include <variant>

#include "Engine/Base/DataFolderLock.h"
#include "Engine/Base/SettingsFile.h"

// The persistent key-value settings store: typed items (bool, int, float, string) kept in one
// JSON file, "settings.json", in a data folder. Every write is made durable before it returns
// (temporary file, fsync, rename, fsync of the folder), so a crash leaves either the old or the
// new file; the writes made inside a transaction (beginTransaction .. commitTransaction) are
// made durable together, by one rewrite at the commit, so a crash leaves all of them or none.
//
// Nothing the player had is ever lost: a file that cannot be read is moved aside
// ("settings.json.unreadable-N", the first N free), logged, and the store starts from defaults;
// an item that cannot be read yields its default, and a key given twice is logged and the last
// one used; in both cases a copy of the file is kept aside before the next write drops what was
// not used. When the file cannot be kept aside, the store does not write over it (writes fail
// and say why). Reads of an absent key, or of a key stored with another type, return the
// caller's default. Strings and keys are UTF-8: a write of text that is not is refused.
//
// While open on a folder the store holds that folder's advisory lock ("settings.lock"), so two
// processes never write over each other's progress: the second one's open fails with
// "data folder <folder> is already in use by another process". Before each write the store
// checks that the lock is still the folder's (it was not moved or removed and made again while
// in use); when it is not, another copy may be using the folder, and this one writes nothing
// more there: its writes fail and getLastError() says why.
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
    // item stays in memory and the next successful flush writes it), or when the store already
    // knows that it cannot write (the folder is in use elsewhere). A string or key that is not
    // UTF-8 is refused: false, logged, nothing stored. Inside a transaction the item is only
    // stored, and true means it will be written by the commit.
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // Writes the current items durably. False when it failed: logged, and getLastError() says
    // which file and why (or that the folder is in use). Inside a transaction it waits for the
    // commit (true).
    bool flush();

    // Transactions nest; the outermost commit writes every item set since the outermost begin
    // in one rewrite of the file. The commit's result is that write's (true when there was
    // nothing to write); an inner commit only closes its level (true). open and close end any
    // transaction without writing.
    void beginTransaction();
    bool commitTransaction();
    bool isInTransaction() const { return transactionDepth_ > 0; }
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
    void keepCopyAside(const std::string& path, const std::string& text,
                       const std::string& whatIsNotUsed);
    bool set(const std::string& key, Value value);
    bool failWrite(const std::string& error);

    std::string folder_;
    State state_ = State::Closed;
    bool memoryOnly_ = false;
    bool unsaved_ = false;
    std::string lastError_;
    // Why nothing may be written to the folder (in use elsewhere, lock lost, an unreadable file
    // that could not be kept aside); empty while writes may go ahead.
    std::string writesRefused_;
    int transactionDepth_ = 0;
    DataFolderLock lock_;
    std::map<std::string, Value> items_;
};
