// Fuzzes the settings file reader: any text -> SettingsFile::parse. A readable file's items are
// written back with SettingsFile::encode and read again: that must give the same items, with
// nothing skipped and no key given twice, and writing them again must give the same text. A
// file that is not readable names its problem in one short line; the reader never keeps an
// item whose key or string is not UTF-8.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>

#include "Engine/Base/SettingsFile.h"
#include "Engine/Base/Utf8Text.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "settings_reader_fuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) {
        fault(what);
    }
}

// Floats compare by their bits, so that NaN equals itself and -0 differs from 0.
bool sameValue(const SettingsFile::Value& a, const SettingsFile::Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        if (std::isnan(*fa) && std::isnan(fb)) {
            return true;
        }
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

bool sameItems(const SettingsFile::Items& a, const SettingsFile::Items& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || !sameValue(i->second, j->second)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SettingsFile::Parsed parsed = SettingsFile::parse(text);
    if (!parsed.readable) {
        check(!parsed.problem.empty(), "an unreadable file names no problem");
        check(parsed.problem.size() < 120, "a problem is not one short line");
        check(parsed.problem.find('\n') == std::string::npos, "a problem spans lines");
        check(parsed.items.empty(), "an unreadable file gave items");
        return 0;
    }
    for (const auto& [key, value] : parsed.items) {
        check(Utf8Text::isValid(key), "a key that is not UTF-8 was kept");
        if (const std::string* s = std::get_if<std::string>(&value)) {
            check(Utf8Text::isValid(*s), "a string that is not UTF-8 was kept");
        }
    }

    std::string written;
    std::string problem;
    if (!SettingsFile::encode(parsed.items, written, problem)) {
        // Only size can stop the items of a file that was read: numbers may print longer.
        check(problem.find("larger than") != std::string::npos, "readable items cannot be written");
        return 0;
    }
    const SettingsFile::Parsed again = SettingsFile::parse(written);
    check(again.readable, "a written file cannot be read back");
    check(again.skipped.empty(), "a written file has items that cannot be read");
    check(again.duplicates.empty(), "a written file gives a key twice");
    check(sameItems(parsed.items, again.items), "a written file reads back different");

    std::string writtenAgain;
    check(SettingsFile::encode(again.items, writtenAgain, problem),
          "a read-back file cannot be written");
    check(writtenAgain == written, "writing read-back items gives a different text");
    return 0;
}
