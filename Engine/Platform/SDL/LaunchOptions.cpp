#include "Engine/Platform/SDL/LaunchOptions.h"

#include <cerrno>
#include <cstdlib>

namespace pe {
namespace {

bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0' && out >= 0.0;
}

// "WxH" with both parts positive.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    width = x == std::string::npos ? 0 : std::atoi(text.substr(0, x).c_str());
    height = x == std::string::npos ? 0 : std::atoi(text.substr(x + 1).c_str());
    return width > 0 && height > 0;
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::parse(int argc, char** argv, std::string& error) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return parse(args, error);
}

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--frame-time") {
            if (!value(v) || !parseSeconds(v, o.frameTime) || o.frameTime <= 0.0) {
                error = "--frame-time needs a positive number of seconds";
                return std::nullopt;
            }
        } else if (a == "--frame-jitter") {
            if (!value(v) || !parseSeconds(v, o.frameJitter) || o.frameJitter > 0.5) {
                error = "--frame-jitter needs a fraction of the frame time from 0 to 0.5";
                return std::nullopt;
            }
        } else if (a == "--frame-seed") {
            char* end = nullptr;
            errno = 0;
            if (!value(v) || v.empty() || v[0] < '0' || v[0] > '9') {
                error = "--frame-seed needs a whole number of 0 or more";
                return std::nullopt;
            }
            o.frameSeed = std::strtoull(v.c_str(), &end, 10);
            if (errno != 0 || *end != '\0') {
                error = "--frame-seed needs a whole number of 0 or more";
                return std::nullopt;
            }
        } else if (a == "--screenshot-at") {
            if (!value(v)) {
                return std::nullopt;
            }
            const auto colon = v.find(':');
            double at = 0.0;
            if (colon == std::string::npos || !parseSeconds(v.substr(0, colon), at) ||
                colon + 1 >= v.size()) {
                error = "--screenshot-at wants SECONDS:FILE, got " + v;
                return std::nullopt;
            }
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
            o.language = v == "ja" ? LanguageType::Japanese : LanguageType::English;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) {
                return std::nullopt;
            }
        } else if (a == "--resources") {
            if (!value(o.resourceRoot)) {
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
            const std::string to = colon == std::string::npos ? "" : v.substr(colon + 1);
            change.fullscreen = to == "fullscreen";
            if (colon == std::string::npos || !parseSeconds(v.substr(0, colon), change.at) ||
                (!change.fullscreen && !parseWindowSize(to, change.width, change.height))) {
                error = "--resize-at wants SECONDS:WIDTHxHEIGHT or SECONDS:fullscreen, got " + v;
                return std::nullopt;
            }
            o.windowChanges.push_back(change);
        } else {
            o.rest.push_back(a);
        }
    }
    if (o.headless) {
        o.virtualClock = true;
    }
    return o;
}

}  // namespace pe
