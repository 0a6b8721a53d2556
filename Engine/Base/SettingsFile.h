#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

// The text of the settings file and its durable writing. The form is one JSON object:
//   {"format":"plovantis-settings-1","items":{"<key>":{"type":"int","value":3}, ...}}
// with the types "bool", "int" (32-bit signed), "float" (32-bit, NaN and infinities as the
// literals NaN and Infinity) and "string". A file is at most kMaxBytes long and nested at most
// kMaxDepth levels (the real form has 3); reading never recurses per level.
//
// The file is always UTF-8 JSON: keys and string values that are not well-formed UTF-8 are
// never written (encode refuses them) and, found in a file written by hand, make that item
// unreadable rather than be carried on. A key given more than once: the last one is used, and
// the key is listed in duplicates.
class SettingsFile {
  public:
    SettingsFile() = delete;

    using Value = std::variant<bool, int, float, std::string>;
    using Items = std::map<std::string, Value>;

    static constexpr const char* kFileName = "settings.json";
    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr int kMaxDepth = 16;

    struct Parsed {
        bool readable = false;  // false: the whole file is unusable (problem says why)
        std::string problem;
        Items items;                          // the readable items
        std::vector<std::string> skipped;     // keys of the items that could not be read
        std::vector<std::string> duplicates;  // keys given more than once (each listed once)
    };

    static Parsed parse(const std::string& text);

    // The file text of items; false (with problem) when it cannot be written in a form that
    // parse would take back (a key or string that is not UTF-8, a file beyond kMaxBytes).
    static bool encode(const Items& items, std::string& text, std::string& problem);

    // Writes text as folder/kFileName: a temporary file of a name no other writer uses, fsync,
    // rename over the file, fsync of the folder. On failure nothing replaces the old file, the
    // temporary is removed and error names the file and the reason.
    static bool writeDurably(const std::string& folder, const std::string& text,
                             std::string& error);

    // Creates the file path, which must not exist yet, holding text, and fsyncs it. 0 when
    // done, else the errno of the failure (EEXIST: the name is taken); a file partly written is
    // removed again.
    static int createNewFile(const std::string& path, const std::string& text);

    // Removes temporaries left by writers that died before their rename. Only for the holder of
    // the folder's lock: another live writer's temporary would go too.
    static void removeStaleTemporaries(const std::string& folder);
};
