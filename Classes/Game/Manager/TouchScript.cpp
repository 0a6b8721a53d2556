/*
 * Turns touch-script text into a list of timed presses and releases, and writes such a list back
 * as text. Parsing goes line by line: each line is split into a time, a word and an optional
 * position, the parts are checked, and the event is appended. The first bad line ends the parse
 * with a message and no script, so a caller never gets a partial one. Loading reads the resource
 * and hands its text to the same parser.
 */
#include "Classes/Game/Manager/TouchScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/QuotedText.h"
#include "Engine/Base/TextNumber.h"

namespace {

// Strips \r too, so a file with CRLF line ends parses like one with plain LF. The result still
// points into the caller's text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Reads a whole token: ptr must reach its end, so "12.5s" is refused. The 1e6 limit also keeps the
// narrowing to float in range, and out is untouched on failure.
bool parseNumber(std::string_view text, float& out) {
    double value = 0.0;
    const auto parsed = TextNumber::readReal(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() ||
        !std::isfinite(value) || std::fabs(value) > 1e6) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// "x y" in design units.
bool parsePosition(std::string_view text, Point2D& out) {
    // Splits at the first blank, so for "10 20 30" the second part is "20 30", which parseNumber
    // refuses. x may already be set when y fails; parse drops the event then.
    const std::size_t gap = text.find_first_of(" \t");
    if (gap == std::string_view::npos) {
        return false;
    }
    return parseNumber(text.substr(0, gap), out.x) && parseNumber(trim(text.substr(gap)), out.y);
}

}  // namespace

bool TouchScript::hasPositions() const {
    for (const TouchEvent& e : events_) {
        if (e.hasPosition) {
            return true;
        }
    }
    return false;
}

std::optional<TouchScript> TouchScript::parse(const std::string& text, std::string& error) {
    TouchScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    // Below any accepted time, so a first event at 0 passes the order check.
    double lastTime = -1.0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number matches the one an editor shows.
        ++lineNumber;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) {
            error = "line " + std::to_string(lineNumber) + ": expected \"<seconds> down|up\"";
            return std::nullopt;
        }
        const std::string_view timeText = line.substr(0, space);
        std::string_view word = trim(line.substr(space));
        TouchEvent event;
        const std::size_t wordEnd = word.find_first_of(" \t");
        if (wordEnd != std::string_view::npos) {
            if (!parsePosition(trim(word.substr(wordEnd)), event.position)) {
                error = "line " + std::to_string(lineNumber) +
                        ": expected \"<seconds> down|up\" or \"<seconds> down|up <x> <y>\"";
                return std::nullopt;
            }
            event.hasPosition = true;
            word = word.substr(0, wordEnd);
        }
        double time = 0.0;
        const auto parsed = TextNumber::readReal(timeText.data(), timeText.data() + timeText.size(),
                                                 time, std::chars_format::fixed);
        if (parsed.ec != std::errc() || parsed.ptr != timeText.data() + timeText.size() ||
            !std::isfinite(time) || time < 0.0) {
            error = "line " + std::to_string(lineNumber) + ": " + QuotedText::quote(timeText) +
                    " is not a time in seconds";
            return std::nullopt;
        }
        if (word != "down" && word != "up") {
            error = "line " + std::to_string(lineNumber) + ": " + QuotedText::quote(word) +
                    " is neither down nor up";
            return std::nullopt;
        }
        // Equal times pass: "0.5 down" followed by "0.5 up" keeps both, in file order.
        if (time < lastTime) {
            error = "line " + std::to_string(lineNumber) + ": time " +
                    QuotedText::plainOrQuoted(timeText) + " is earlier than the line before";
            return std::nullopt;
        }
        lastTime = time;
        event.time = time;
        event.down = word == "down";
        script.events_.push_back(event);
    }
    return script;
}

std::string TouchScript::replayFileName(int stage, int mode) {
    return "STAGE_" + std::to_string(stage) + "_mode" + std::to_string(mode) + ".touches";
}

// A file that cannot be read gives a message without a line number; parse's own errors pass
// through unchanged.
std::optional<TouchScript> TouchScript::load(const std::string& path, std::string& error) {
    const std::optional<std::string> text = FileUtils::getInstance().readResource(path);
    if (!text) {
        error = "cannot be read";
        return std::nullopt;
    }
    return parse(*text, error);
}

std::string TouchScript::toText() const {
    std::string out;
    // Room for the longest line: "%.6f" of the largest time has 309 digits before the point,
    // and a position "%.9g" at most 15 characters each.
    char line[400];
    // Times are rounded to microseconds, so 1.2345678 becomes 1.234568, while nine significant
    // digits are enough to read back the same float position.
    for (const TouchEvent& e : events_) {
        if (e.hasPosition) {
            std::snprintf(line, sizeof line, "%.6f %s %.9g %.9g\n", e.time, e.down ? "down" : "up",
                          static_cast<double>(e.position.x), static_cast<double>(e.position.y));
        } else {
            std::snprintf(line, sizeof line, "%.6f %s\n", e.time, e.down ? "down" : "up");
        }
        out += line;
    }
    return out;
}
