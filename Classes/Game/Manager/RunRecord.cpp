/*
 * Converts a run to its text form and back, and computes the digest that ties a run to its stage
 * file. The text is a format line, nine "key value" lines in fixed order, the counted touch lines
 * and a closing "end" line. toText writes this layout and parse accepts no other, so a change to
 * one has to be made in the other and in kKeys. load checks the file itself before handing its
 * text to parse. Each failure returns nullopt with the reason in error, worded to follow a file
 * name.
 */
#include "Classes/Game/Manager/RunRecord.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/QuotedText.h"
#include "Engine/Base/Sha256.h"
#include "Engine/Base/TextNumber.h"

#ifndef PLOVANTIS_GAME_VERSION
// The fallback passes isPrintable, so runs from a build without a defined version can still be
// read back.
#define PLOVANTIS_GAME_VERSION "unknown"
#endif

namespace {

// The header items after the format line, in their order.
constexpr const char* kKeys[] = {"game-version", "stage",        "mode",
                                 "start-area",   "stage-sha256", "outcome",
                                 "distance",     "seconds",      "touches"};
// parse picks values by position in kKeys (values[1] is the stage), so inserting a key shifts the
// indexes used there.
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Both "a\nb\n" and "a\nb" give the lines "a" and "b"; only endsWithNewline tells them apart.
// Empty text gives no lines and true.
std::vector<std::string> splitLines(const std::string& text, bool& endsWithNewline) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            endsWithNewline = false;
            return lines;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    endsWithNewline = true;
    return lines;
}

std::string atLine(std::size_t index, const std::string& problem) {
    return "line " + std::to_string(index + 1) + ": " + problem;
}

// Uppercase digits are refused, which gives each digest a single spelling; RunArchive compares
// digests as plain strings.
bool isHexDigest(std::string_view text) {
    if (text.size() != 64) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The range '!' to '~' leaves out the space and control characters, so a version is one word on
// its line.
bool isPrintable(std::string_view text) {
    if (text.empty() || text.size() > 40) {
        return false;
    }
    for (char c : text) {
        if (c < '!' || c > '~') {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* RunRecord::currentGameVersion() {
    return PLOVANTIS_GAME_VERSION;
}

std::string RunRecord::toText() const {
    char number[64];
    std::string out = std::string(kFormatLine) + "\n";
    out += "game-version " + gameVersion + "\n";
    out += "stage " + std::to_string(stage) + "\n";
    out += "mode " + std::to_string(mode) + "\n";
    out += "start-area " + std::to_string(startArea) + "\n";
    out += "stage-sha256 " + stageSha256 + "\n";
    out += std::string("outcome ") + (cleared ? "cleared" : "killed") + "\n";
    std::snprintf(number, sizeof number, "%.6f", static_cast<double>(distance));
    out += std::string("distance ") + number + "\n";
    std::snprintf(number, sizeof number, "%.6f", seconds);
    out += std::string("seconds ") + number + "\n";
    // parse takes exactly this many lines as touches and expects "end" right after them, so
    // touches.toText has to give one line for each event.
    out += "touches " + std::to_string(touches.events().size()) + "\n";
    out += touches.toText();
    out += "end\n";
    return out;
}

std::optional<RunRecord> RunRecord::parse(const std::string& text, std::string& error) {
    // load makes the same test on the file's size, but parse can also be given text that did not
    // come through load.
    if (text.size() > kMaxBytes) {
        error = "is " + std::to_string(text.size()) + " bytes, more than a run file may have (" +
                std::to_string(kMaxBytes) + ")";
        return std::nullopt;
    }
    bool endsWithNewline = true;
    std::vector<std::string> lines = splitLines(text, endsWithNewline);
    for (std::string& line : lines) {
        // Accepts files whose line ends were changed to CRLF; one carriage return is dropped from
        // each line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    }
    if (lines.empty() || lines[0] != kFormatLine) {
        error = "is not a run file: its first line is " +
                (lines.empty() ? std::string("missing") : QuotedText::quote(lines[0])) +
                ", not \"" + kFormatLine + "\"";
        return std::nullopt;
    }
    RunRecord run;
    std::string values[kKeyCount];
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const std::size_t index = k + 1;
        if (index >= lines.size()) {
            error = "is truncated: it ends before the line \"" + std::string(kKeys[k]) + " ...\"";
            return std::nullopt;
        }
        const std::string& line = lines[index];
        const std::string key = std::string(kKeys[k]) + " ";
        // The key is compared with its trailing space, so a "stage-sha256 ..." line is not taken
        // for "stage". A line shorter than the key simply compares unequal.
        if (line.compare(0, key.size(), key) != 0) {
            error = atLine(index, "expected \"" + std::string(kKeys[k]) + " <value>\", found " +
                                      QuotedText::quote(line));
            return std::nullopt;
        }
        values[k] = line.substr(key.size());
    }
    auto bad = [&](std::size_t k, const std::string& what) {
        error = atLine(k + 1, QuotedText::quote(values[k]) + " is not " + what);
        return std::nullopt;
    };
    if (!isPrintable(values[0])) {
        return bad(0, "a version (1 to 40 printable characters)");
    }
    run.gameVersion = values[0];
    if (!TextNumber::parseWholeInt(values[1].c_str(), 1, 8, run.stage)) {
        return bad(1, "a stage (1 to 8)");
    }
    if (!TextNumber::parseWholeInt(values[2].c_str(), 0, 1, run.mode)) {
        return bad(2, "a mode (0 normal, 1 Extreme)");
    }
    if (!TextNumber::parseWholeInt(values[3].c_str(), 0, kMaxStartArea, run.startArea)) {
        return bad(3, "an area border (0 to " + std::to_string(kMaxStartArea) + ")");
    }
    if (!isHexDigest(values[4])) {
        return bad(4, "a SHA-256 (64 lowercase hexadecimal digits)");
    }
    run.stageSha256 = values[4];
    if (values[5] != "cleared" && values[5] != "killed") {
        return bad(5, "an outcome (cleared or killed)");
    }
    run.cleared = values[5] == "cleared";
    double distance = 0.0;
    if (!TextNumber::parseWholeDouble(values[6].c_str(), 0.0, 100.0, distance)) {
        return bad(6, "a distance in percent (0 to 100)");
    }
    run.distance = static_cast<float>(distance);
    if (!TextNumber::parseWholeDouble(values[7].c_str(), 0.0, kMaxSeconds, run.seconds)) {
        return bad(7, "a run time in seconds (0 to 86400)");
    }
    int count = 0;
    // Each touch line takes at least one byte, so a file within kMaxBytes cannot hold more touches
    // than this. The lower bound of 0 keeps the conversion to size_t below from wrapping.
    if (!TextNumber::parseWholeInt(values[8].c_str(), 0, static_cast<int>(kMaxBytes), count)) {
        return bad(8, "a count of touches");
    }
    const std::size_t first = kKeyCount + 1;  // the first touch line
    // With nine keys the first touch is at index 10; for 3 touches they fill 10 to 12 and "end"
    // has to be at 13.
    const std::size_t endLine = first + static_cast<std::size_t>(count);
    if (endLine >= lines.size()) {
        error = "is truncated: it holds " +
                std::to_string(lines.size() > first ? lines.size() - first : 0) +
                " lines after the header of " + std::to_string(count) +
                " touches, without the line \"end\"";
        return std::nullopt;
    }
    if (lines[endLine] != "end") {
        error = atLine(endLine, "expected \"end\" after " + std::to_string(count) +
                                    " touches, found " + QuotedText::quote(lines[endLine]));
        return std::nullopt;
    }
    // Nothing may follow "end", not even a blank line, and its line break is required, so a file
    // cut off in its last byte is noticed too.
    if (endLine + 1 != lines.size() || !endsWithNewline) {
        error = endLine + 1 != lines.size() ? atLine(endLine + 1, "text after the line \"end\"")
                                            : atLine(endLine, "the line \"end\" has no line break");
        return std::nullopt;
    }
    // The touch lines keep their line numbers: the header is given to the parser as blank lines.
    std::string script(first, '\n');
    for (std::size_t i = first; i < endLine; ++i) {
        // Such a line would use up one of the counted places without being a touch, and the
        // header's count would no longer match the events.
        if (lines[i].empty() || lines[i].front() == '#') {
            error = atLine(i, "a touch line (\"<seconds> down|up [x y]\") is blank or a comment");
            return std::nullopt;
        }
        script += lines[i];
        script += '\n';
    }
    std::optional<TouchScript> touches = TouchScript::parse(script, error);
    if (!touches) {
        return std::nullopt;
    }
    run.touches = std::move(*touches);
    return run;
}

std::optional<RunRecord> RunRecord::load(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot be read: no such file";
        return std::nullopt;
    }
    // A directory, pipe or device is turned away before any attempt to read it.
    if (!std::filesystem::is_regular_file(status)) {
        error = "cannot be read: it is not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // An oversized file is refused before it is read into memory. If the size cannot be found out
    // the read goes ahead, and parse applies the limit to the text.
    if (!ec && size > kMaxBytes) {
        error = "is " + std::to_string(size) + " bytes, more than a run file may have (" +
                std::to_string(kMaxBytes) + ")";
        return std::nullopt;
    }
    const std::optional<std::string> text = FileUtils::readWholeFile(path);
    if (!text) {
        error = "cannot be read";
        return std::nullopt;
    }
    return parse(*text, error);
}

// The result is compared with a record's stageSha256 to tell whether a run was played on the same
// stage file, so it has to be taken from the same bytes the game loads.
std::optional<std::string> RunRecord::stageFileSha256(int stage, const std::string& overridePath) {
    std::optional<std::string> text;
    if (!overridePath.empty()) {
        // The bytes the game plays (DataManager reads a stage file given by path the same way).
        text = FileUtils::getInstance().readResource(overridePath);
    } else {
        const std::string name = "STAGE_" + std::to_string(stage) + ".txt";
        // When the stage file is not found, text stays unset and the caller gets nullopt instead
        // of a digest.
        if (FileUtils::getInstance().isFileExist(name)) {
            text = FileUtils::getInstance().getStringFromFile(name);
        }
    }
    if (!text) {
        return std::nullopt;
    }
    return Sha256::hexOf(*text);
}
