/*
 * Turns command-line words into a LaunchOptions in one pass from left to right. An option with a
 * value takes the next word through the local value() helper, and words that match no option are
 * collected in order in rest. The first bad value ends the parse with nullopt and a message in
 * error, dropping what was read so far. Settings that depend on other options are settled after
 * the loop.
 */
#include "Engine/Platform/SDL/LaunchOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "Engine/Base/TextNumber.h"
#include "Engine/Platform/SDL/ImageFileWriter.h"
#include "Engine/Scene/Director.h"

namespace pe {
namespace {

// A longer virtual frame would be taken as a stall and shortened by the director.
static_assert(LaunchOptions::kMaxFrameTime <= Director::kMaxFrameTime);

// Seconds of the clock: a finite number of 0 or more.
bool parseSeconds(const std::string& text, double& out) {
    // The upper bound shuts out infinity, which strtod would accept from the text "inf".
    return TextNumber::parseWholeDouble(text.c_str(), 0.0, std::numeric_limits<double>::max(), out);
}

bool parseSeed(const std::string& text, std::uint64_t& out) {
    // strtoull itself would skip leading spaces and accept a minus sign, wrapping "-1" to
    // 18446744073709551615, so the first character must be a digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;
    }
    char* end = nullptr;
    // Overflow is told apart from a genuine largest value only by errno, which a successful call
    // does not reset.
    errno = 0;
    out = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// "WxH" with both parts positive.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    // "1280x720" splits into 1280 and 720. Without an x both become 0, and atoi also gives 0 for a
    // part with no number, so the final test refuses them.
    const auto x = text.find('x');
    width = x == std::string::npos ? 0 : std::atoi(text.substr(0, x).c_str());
    height = x == std::string::npos ? 0 : std::atoi(text.substr(x + 1).c_str());
    return width > 0 && height > 0;
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::parse(int argc, char** argv, std::string& error) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return parse(args, error);
}

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    LaunchOptions o;
    // Tells an explicit "--frame-seed 0" from no option at all, which the value in o.frameSeed
    // cannot show.
    bool frameSeedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the value so that the loop does not read it as an option. The next word
        // is taken whatever it looks like: "--lang --headless" tries "--headless" as the language.
        // Callers that test the value in the same condition replace the message set here with
        // their own.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--virtual-clock") {
            o.virtualClock = true;
        } else if (a == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (a == "--frame-time") {
            // Below a microsecond the clock would hardly move (a float frame time of 0 never
            // reaches --quit-after).
            if (!value(v) || !TextNumber::parseWholeDouble(v.c_str(), kMinFrameTime, kMaxFrameTime,
                                                           o.frameTime)) {
                error = "--frame-time needs a frame time in seconds from 0.000001 to 0.1";
                return std::nullopt;
            }
        } else if (a == "--frame-jitter") {
            // parseSeconds serves here for its range alone, finite and not negative; the value is
            // a fraction, and its upper limit is tested separately.
            if (!value(v) || !parseSeconds(v, o.frameJitter) || o.frameJitter > 0.5) {
                error = "--frame-jitter needs a fraction of the frame time from 0 to 0.5";
                return std::nullopt;
            }
        } else if (a == "--frame-seed") {
            if (!value(v) || !parseSeed(v, o.frameSeed)) {
                error = "--frame-seed needs a whole number of 0 or more";
                return std::nullopt;
            }
            frameSeedGiven = true;
        } else if (a == "--seed") {
            // Read into a local so that o.seed stays without a value unless the option is given
            // and valid; the frame seed's fallback relies on that.
            std::uint64_t seed = 0;
            if (!value(v) || !parseSeed(v, seed)) {
                error = "--seed needs a whole number of 0 or more";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--screenshot-at") {
            if (!value(v)) {
                return std::nullopt;
            }
            // The first colon splits the value, so the file name may contain more: "2.5:a:b.png"
            // means second 2.5 and file "a:b.png".
            const auto colon = v.find(':');
            double at = 0.0;
            if (colon == std::string::npos || !parseSeconds(v.substr(0, colon), at) ||
                colon + 1 >= v.size()) {
                error = "--screenshot-at wants SECONDS:FILE, got " + v;
                return std::nullopt;
            }
            // Only the check matters, as the format is not stored: an unsupported extension is
            // refused at launch instead of when the screenshot is due.
            ImageFormat format = ImageFormat::Png;
            if (!ImageFileWriter::formatOf(v.substr(colon + 1), format)) {
                error = "--screenshot-at " + v +
                        ": a screenshot is a PNG (.png) or a JPEG (.jpg, .jpeg) file";
                return std::nullopt;
            }
            // Repeated options add up, in command-line order and not sorted by time.
            o.screenshots.emplace_back(at, v.substr(colon + 1));
        } else if (a == "--quit-after") {
            if (!value(v) || !parseSeconds(v, o.quitAfter)) {
                error = "--quit-after needs a number of seconds";
                return std::nullopt;
            }
        } else if (a == "--lang") {
            if (!value(v) || (v != "ja" && v != "en")) {
                error = "--lang takes ja or en";
                return std::nullopt;
            }
            // Only ja and en get this far, so anything other than ja is English.
            o.language = v == "ja" ? LanguageType::Japanese : LanguageType::English;
        } else if (a == "--data-dir") {
            // Empty would mean "the player's own folder": never by accident.
            if (!value(o.dataDir) || o.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (a == "--resources") {
            if (!value(o.resourceRoot) || o.resourceRoot.empty()) {
                error = "--resources needs a folder";
                return std::nullopt;
            }
        } else if (a == "--audio-out") {
            if (!value(o.audioOut) || o.audioOut.empty()) {
                error = "--audio-out needs a file";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseWindowSize(v, o.windowWidth, o.windowHeight)) {
                error = "--window wants WIDTHxHEIGHT, got " + v;
                return std::nullopt;
            }
        } else if (a == "--resize-at") {
            if (!value(v)) {
                return std::nullopt;
            }
            const auto colon = v.find(':');
            WindowChange change;
            // Without a colon this is empty, and the test below refuses the value before looking
            // at its parts.
            const std::string to = colon == std::string::npos ? "" : v.substr(colon + 1);
            change.fullscreen = to == "fullscreen";
            // "5:800x600" sets all three numbers. "5:fullscreen" skips the size parse, so width
            // and height keep the defaults of WindowChange.
            if (colon == std::string::npos || !parseSeconds(v.substr(0, colon), change.at) ||
                (!change.fullscreen && !parseWindowSize(to, change.width, change.height))) {
                error = "--resize-at wants SECONDS:WIDTHxHEIGHT or SECONDS:fullscreen, got " + v;
                return std::nullopt;
            }
            o.windowChanges.push_back(change);
        } else {
            // Not an error at this point: a misspelled option lands here too, and its value
            // follows as a separate word.
            o.rest.push_back(a);
        }
    }
    // Done after the loop, so a headless run gets the virtual clock with or without
    // --virtual-clock.
    if (o.headless) {
        o.virtualClock = true;
    }
    if (!frameSeedGiven) {
        // "--seed 7" alone gives a frame seed of 7, adding "--frame-seed 3" in either order gives
        // 3, and with neither it is 0.
        o.frameSeed = o.seed.value_or(0);
    }
    return o;
}

}  // namespace pe
