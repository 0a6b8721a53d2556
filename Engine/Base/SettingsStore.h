#pragma once

#include <map>
#include <string>
#include <variant>

// The persistent key-value settings store: typed items (bool, int, float, string) kept in one
// JSON file, "settings.json", in a data folder. Every write is made durable before it returns
// (temporary file, fsync, rename, fsync of the folder), so a crash leaves either the old or the
// new file. A file that cannot be read is renamed aside ("settings.json.unreadable-N"), logged,
// and the store starts from defaults. Reads of an absent key, or of a key stored with another
// type, return the caller's default.
class SettingsStore {
  public:
    using Value = std::variant<bool, int, float, std::string>;

    static SettingsStore& getInstance();

    // Chooses the data folder (created if needed) and loads its file. Without a call, the
    // folder comes from the PLOVANTIS_DATA_DIR environment variable, else "./plovantis-data".
    void setDataFolder(const std::string& folder);
    const std::string& getDataFolder();
    std::string getFilePath();

    bool getBoolForKey(const std::string& key, bool defaultValue);
    int getIntegerForKey(const std::string& key, int defaultValue);
    float getFloatForKey(const std::string& key, float defaultValue);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    // Each setter stores and flushes; false (and a log line) when the file could not be written.
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // Writes the current items durably; false when it failed (already logged).
    bool flush();

    // Forgets the loaded items and reads the file again (tests).
    void reload();

    // Memory only: items are kept but never read from or written to disk (tools that run
    // thousands of simulated runs, and tests). Switching it on forgets the loaded items.
    void setMemoryOnly(bool memoryOnly);
    bool isMemoryOnly() const { return memoryOnly_; }

  private:
    SettingsStore() = default;
    void ensureLoaded();
    bool set(const std::string& key, Value value);

    std::string folder_;
    bool loaded_ = false;
    bool memoryOnly_ = false;
    std::map<std::string, Value> items_;
};
