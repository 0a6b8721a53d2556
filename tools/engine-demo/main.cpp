// engine-demo: every kind of node, action, label, menu and transition of the engine on one
// screen, then a fade to a second scene. Headless pictures:
//   engine-demo --headless --screenshot-at 2.5:docs/engine-demo-1.png
//               --screenshot-at 5.5:docs/engine-demo-2.png --quit-after 6
#include <cstdio>
#include <filesystem>
#include <string>

#include "DemoApp.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlPlatform.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = pe::LaunchOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "engine-demo: %s\n", error.c_str());
        return 64;
    }
    const std::string assets =
        (std::filesystem::temp_directory_path() / "plovantis-engine-demo").string();
    std::filesystem::create_directories(assets);
    if (options->dataDir.empty()) {
        options->dataDir = assets + "/data";
    }
    pe::SdlPlatform platform(*options);
    if (!platform.start()) {
        return 1;
    }
    DemoApp app(assets);
    return platform.run(app);
}
