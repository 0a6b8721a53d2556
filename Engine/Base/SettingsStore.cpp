#include "Engine/Base/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kFormat = "plovantis-settings-1";

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The first free name "<path>.unreadable-N".
std::string asideName(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        if (!fs::exists(aside, ec)) {
            return aside;
        }
    }
    return std::string();
}

// Moves an unreadable file aside under a name that is not taken yet, so nothing is lost.
void setAside(const std::string& path) {
    const std::string aside = asideName(path);
    if (aside.empty()) {
        return;
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        platformLogError("settings: cannot move unreadable %s aside: %s", path.c_str(),
                         ec.message().c_str());
    } else {
        platformLogError("settings: %s could not be read; kept as %s, using defaults", path.c_str(),
                         aside.c_str());
    }
}

// Some items could not be read: the readable ones stay in use, and a copy of the whole file is
// kept so that the unreadable ones are not lost when the store next writes.
void keepCopyAside(const std::string& path, const std::string& skipped) {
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

void SettingsStore::setDataFolder(const std::string& folder) {
    folder_ = folder;
    memoryOnly_ = false;
    loaded_ = false;
    items_.clear();
}

const std::string& SettingsStore::getDataFolder() {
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
    return (fs::path(getDataFolder()) / kFileName).string();
}

void SettingsStore::reload() {
    loaded_ = memoryOnly_;
    items_.clear();
}

void SettingsStore::setMemoryOnly(bool memoryOnly) {
    memoryOnly_ = memoryOnly;
    loaded_ = memoryOnly;
    items_.clear();
}

void SettingsStore::ensureLoaded() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    items_.clear();
    const std::string path = getFilePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return;
    }
    const std::optional<std::string> text = FileUtils::readWholeFile(path);
    rapidjson::Document doc;
    bool ok = text.has_value();
    if (ok) {
        doc.Parse<rapidjson::kParseNanAndInfFlag>(text->c_str(), text->size());
        ok = !doc.HasParseError() && doc.IsObject() && doc.HasMember("format") &&
             doc["format"].IsString() && std::strcmp(doc["format"].GetString(), kFormat) == 0 &&
             doc.HasMember("items") && doc["items"].IsObject();
    }
    std::map<std::string, Value> read;
    std::string skipped;  // names of the items that could not be read, comma-separated
    auto skip = [&skipped](const std::string& key) {
        skipped += (skipped.empty() ? "\"" : ", \"") + key + "\"";
    };
    if (ok) {
        for (const auto& member : doc["items"].GetObject()) {
            const auto& item = member.value;
            const std::string key(member.name.GetString(), member.name.GetStringLength());
            if (!item.IsObject() || !item.HasMember("type") || !item["type"].IsString() ||
                !item.HasMember("value")) {
                skip(key);
                continue;
            }
            const std::string type = item["type"].GetString();
            const auto& v = item["value"];
            if (type == "bool" && v.IsBool()) {
                read[key] = v.GetBool();
            } else if (type == "int" && v.IsInt()) {
                read[key] = v.GetInt();
            } else if (type == "float" && v.IsNumber()) {
                read[key] = static_cast<float>(v.GetDouble());
            } else if (type == "string" && v.IsString()) {
                read[key] = std::string(v.GetString(), v.GetStringLength());
            } else {
                skip(key);
            }
        }
    }
    if (!ok) {
        setAside(path);
        return;
    }
    if (!skipped.empty()) {
        keepCopyAside(path, skipped);
    }
    items_ = std::move(read);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    const auto it = items_.find(key);
    if (it != items_.end()) {
        if (const bool* v = std::get_if<bool>(&it->second)) {
            return *v;
        }
    }
    return defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    const auto it = items_.find(key);
    if (it != items_.end()) {
        if (const int* v = std::get_if<int>(&it->second)) {
            return *v;
        }
    }
    return defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    ensureLoaded();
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
    ensureLoaded();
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
    ensureLoaded();
    items_[key] = std::move(value);
    return flush();
}

bool SettingsStore::flush() {
    ensureLoaded();
    if (memoryOnly_) {
        return true;
    }
    rapidjson::StringBuffer buffer;
    // NaN and infinity are legal float items: written as the NaN/Infinity literals and read back
    // with the matching parse flag, so one odd value can never make the whole file unreadable.
    using SettingsWriter =
        rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                          rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>;
    SettingsWriter writer(buffer);
    writer.StartObject();
    writer.Key("format");
    writer.String(kFormat);
    writer.Key("items");
    writer.StartObject();
    for (const auto& [key, value] : items_) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writer.StartObject();
        writer.Key("type");
        if (const bool* b = std::get_if<bool>(&value)) {
            writer.String("bool");
            writer.Key("value");
            writer.Bool(*b);
        } else if (const int* i = std::get_if<int>(&value)) {
            writer.String("int");
            writer.Key("value");
            writer.Int(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            writer.String("float");
            writer.Key("value");
            writer.Double(static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            writer.String("string");
            writer.Key("value");
            writer.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
        }
        writer.EndObject();
    }
    writer.EndObject();
    writer.EndObject();
    if (!writer.IsComplete()) {
        // A half-written document must never replace the good file on disk.
        platformLogError("settings: could not encode the items; %s left as it was",
                         getFilePath().c_str());
        return false;
    }

    const fs::path folder(getDataFolder());
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = getFilePath();
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        platformLogError("settings: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, buffer.GetString(), buffer.GetSize()) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        platformLogError("settings: cannot write %s: %s", temporary.c_str(),
                         std::strerror(savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        platformLogError("settings: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
