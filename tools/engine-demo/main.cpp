// engine-demo: every kind of node, action, label, menu and transition of the engine on one
// screen, then a fade to a second scene. Headless pictures:
//   engine-demo --headless --screenshot-at 2.5:docs/engine-demo-1.png
//               --screenshot-at 5.5:docs/engine-demo-2.png --quit-after 6
#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "DemoApp.h"
#include "Engine/Base/QuotedText.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlPlatform.h"

namespace {

const char* kUsage =
    "usage: engine-demo [--headless] [--virtual-clock] [--frame-time SECONDS]\n"
    "                   [--screenshot-at SECONDS:FILE]... [--quit-after SECONDS]\n"
    "                   [--lang ja|en] [--data-dir DIR] [--resources DIR] [--window WxH]\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "engine-demo: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// A folder of this run's own under the system's temporary directory (the generated demo assets
// and, unless --data-dir is given, the settings), removed with everything in it when the demo
// ends, so that two demos never share one and none is left behind.
class PrivateFolder {
  public:
    PrivateFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plovantis-engine-demo-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        } else {
            error_ = std::strerror(errno);
        }
    }
    ~PrivateFolder() {
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    std::string path_;
    std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    std::string error;
    auto options = pe::LaunchOptions::parse(argc, argv, error);
    if (!options) {
        return usageError(error);
    }
    if (!options->rest.empty()) {
        return usageError("unknown option " + QuotedText::plainOrQuoted(options->rest.front()));
    }
    const PrivateFolder folder;
    if (folder.path().empty()) {
        std::fprintf(stderr, "engine-demo: cannot create a temporary folder: %s\n",
                     folder.error().c_str());
        return 1;
    }
    if (options->dataDir.empty()) {
        options->dataDir = folder.path() + "/data";
    }
    pe::SdlPlatform platform(*options);
    if (!platform.start()) {
        return 1;
    }
    DemoApp app(folder.path());
    return platform.run(app);
}
