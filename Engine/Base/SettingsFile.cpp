#include "Engine/Base/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "Engine/Base/QuotedText.h"
#include "Engine/Base/Utf8Text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFormat = "plovantis-settings-1";
// Shared by temporaryName and removeStaleTemporaries; if the two used different marks, leftovers
// would no longer be found.
constexpr const char* kTemporaryMark = ".tmp-";

// The reader's normal precision, not its full one: every float the store wrote still reads
// back as exactly that float (a float is exactly a double, and the few double ulps the normal
// reading may miss by are far from halfway to the next float), while the full-precision path
// of RapidJSON 1.1.0 normalises a zero significand ("0e39") with clz(0), which is undefined.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag;

// Counts nesting while the text is read and stops the reader past kMaxDepth, so that a file of
// absurd depth is refused before any tree is built for it.
struct DepthCheck : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthCheck> {
    int depth = 0;
    bool tooDeep = false;
    bool open() {
        ++depth;
        // A depth of exactly kMaxDepth is still accepted. Returning false makes the reader stop at
        // once, so tooDeep cannot be reset by a later open().
        tooDeep = depth > SettingsFile::kMaxDepth;
        return !tooDeep;
    }
    bool StartObject() { return open(); }
    bool StartArray() { return open(); }
    bool EndObject(rapidjson::SizeType) {
        --depth;
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        --depth;
        return true;
    }
};

// A write may take only part of the data: if 600 of 1000 bytes go out, the loop goes on with the
// remaining 400. An interrupted call is repeated from the same position.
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

// "<file>.tmp-<pid>-<n>": unique per process and per write, so no two writers ever share one.
std::string temporaryName(const fs::path& file) {
    static std::atomic<unsigned long> counter{0};
    return file.string() + kTemporaryMark + std::to_string(::getpid()) + "-" +
           std::to_string(++counter);
}

// One item; false when its type is unknown or its value is not of that type (an int beyond the
// 32-bit range, a float beyond the float range, a bool given as a number...).
bool readItem(const rapidjson::Value& item, SettingsFile::Value& out) {
    if (!item.IsObject()) {
        return false;
    }
    const auto type = item.FindMember("type");
    const auto value = item.FindMember("value");
    if (type == item.MemberEnd() || !type->value.IsString() || value == item.MemberEnd()) {
        return false;
    }
    const std::string name(type->value.GetString(), type->value.GetStringLength());
    const rapidjson::Value& v = value->value;
    if (name == "bool" && v.IsBool()) {
        out = v.GetBool();
    } else if (name == "int" && v.IsInt()) {
        out = v.GetInt();
    } else if (name == "float" && v.IsNumber()) {
        // Doubles from the midpoint between FLT_MAX and 2^128 up would round beyond the float
        // range: no float holds them.
        const double d = v.GetDouble();
        if (std::isfinite(d) && std::fabs(d) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103)) {
            return false;
        }
        out = static_cast<float>(d);
    } else if (name == "string" && v.IsString()) {
        std::string text(v.GetString(), v.GetStringLength());
        if (!Utf8Text::isValid(text)) {
            return false;  // not carried on into a file that must be UTF-8
        }
        out = std::move(text);
    } else {
        return false;
    }
    return true;
}

}  // namespace

SettingsFile::Parsed SettingsFile::parse(const std::string& text) {
    Parsed parsed;
    if (text.size() > kMaxBytes) {
        parsed.problem = "it is larger than " + std::to_string(kMaxBytes) + " bytes";
        return parsed;
    }
    {
        DepthCheck check;
        rapidjson::Reader reader;
        rapidjson::MemoryStream stream(text.data(), text.size());
        reader.Parse<kParseFlags>(stream, check);
        if (check.tooDeep) {
            parsed.problem = "it is nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return parsed;
        }
    }
    rapidjson::Document doc;
    doc.Parse<kParseFlags>(text.data(), text.size());
    if (doc.HasParseError()) {
        parsed.problem =
            "it is not JSON (error at byte " + std::to_string(doc.GetErrorOffset()) + ")";
        return parsed;
    }
    if (!doc.IsObject()) {
        parsed.problem = "it is not a JSON object";
        return parsed;
    }
    const auto format = doc.FindMember("format");
    if (format == doc.MemberEnd() || !format->value.IsString() ||
        std::string(format->value.GetString(), format->value.GetStringLength()) != kFormat) {
        parsed.problem = std::string("its format is not ") + kFormat;
        return parsed;
    }
    const auto items = doc.FindMember("items");
    if (items == doc.MemberEnd() || !items->value.IsObject()) {
        parsed.problem = "it has no items object";
        return parsed;
    }
    // The last member of each key decides; earlier ones are only counted.
    struct Seen {
        const rapidjson::Value* last;
        int count;
    };
    std::unordered_map<std::string, Seen> seen;
    std::vector<std::string> order;  // keys in the order of their first appearance
    for (const auto& member : items->value.GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        const auto [entry, inserted] = seen.try_emplace(key, Seen{&member.value, 1});
        if (inserted) {
            order.push_back(std::move(key));
            continue;
        }
        entry->second.last = &member.value;
        if (++entry->second.count == 2) {
            parsed.duplicates.push_back(key);
        }
    }
    for (const std::string& key : order) {
        Value value;
        if (Utf8Text::isValid(key) && readItem(*seen.at(key).last, value)) {
            parsed.items[key] = std::move(value);
        } else {
            parsed.skipped.push_back(key);
        }
    }
    parsed.readable = true;
    return parsed;
}

bool SettingsFile::encode(const Items& items, std::string& text, std::string& problem) {
    for (const auto& [key, value] : items) {
        const std::string* s = std::get_if<std::string>(&value);
        if (!Utf8Text::isValid(key) || (s != nullptr && !Utf8Text::isValid(*s))) {
            problem = "item " + QuotedText::quote(key) + " is not UTF-8 text";
            return false;
        }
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
    for (const auto& [key, value] : items) {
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
        problem = "the items could not be encoded";
        return false;
    }
    if (buffer.GetSize() > kMaxBytes) {
        problem = "the items would make a file larger than " + std::to_string(kMaxBytes) +
                  " bytes, which could not be read back";
        return false;
    }
    text.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

int SettingsFile::createNewFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno;
    }
    const bool written = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    int failure = written ? 0 : errno;
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::unlink(path.c_str());
    }
    return failure;
}

bool SettingsFile::writeDurably(const std::string& folder, const std::string& text,
                                std::string& error) {
    const fs::path file = fs::path(folder) / kFileName;
    const std::string temporary = temporaryName(file);
    if (const int failure = createNewFile(temporary, text); failure != 0) {
        error = "cannot write " + temporary + ": " + std::strerror(failure);
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + std::strerror(errno);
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

// Matches by prefix alone, whatever the process id in the name, so it must not run while another
// writer is between creating its temporary and renaming it.
void SettingsFile::removeStaleTemporaries(const std::string& folder) {
    const std::string prefix = std::string(kFileName) + kTemporaryMark;
    std::error_code ec;
    // A missing or unreadable folder sets ec and ends the loop quietly.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) {
            // A separate error code, so one file that cannot be removed does not end the scan.
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}
