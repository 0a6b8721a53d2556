// engine-demo: every kind of node, action, label, menu and transition of the engine on one
// screen, then a fade to a second scene. Headless pictures:
//   engine-demo --headless --screenshot-at 2.5:docs/engine-demo-1.png
//               --screenshot-at 5.5:docs/engine-demo-2.png --quit-after 6
#include <cstdio>
#include <string>

#include "DemoApp.h"
#include "Engine/Base/QuotedText.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlPlatform.h"

namespace {

const char* kUsage =
    "usage: engine-demo [--headless] [--virtual-clock] [--frame-time SECONDS] [--seed S]\n"
    "                   [--screenshot-at SECONDS:FILE]... [--quit-after SECONDS]\n"
    "                   [--lang ja|en] [--data-dir DIR] [--resources DIR] [--window WxH]\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "engine-demo: %s\n%s", message.c_str(), kUsage);
    return 2;
}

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
    // This run's own folder (the generated demo assets and, unless --data-dir is given, the
    // settings), removed when the demo ends: two demos never share one, none is left behind.
    const TemporaryFolder folder("plovantis-engine-demo");
    if (folder.path().empty()) {
        std::fprintf(stderr, "engine-demo: cannot create a temporary folder: %s\n",
                     folder.error().c_str());
        return 1;
    }
    if (options->dataDir.empty()) {
        options->dataDir = folder.str() + "/data";
    }
    pe::SdlPlatform platform(*options);
    if (!platform.start()) {
        if (!platform.getStartError().empty()) {
            std::fprintf(stderr, "engine-demo: %s\n", platform.getStartError().c_str());
            return 2;
        }
        return 1;
    }
    DemoApp app(folder.str());
    const int status = platform.run(app);
    if (const int signal = platform.getInterruptSignal(); signal != 0) {
        std::fprintf(stderr, "engine-demo: interrupted by %s at %.3f s\n",
                     pe::SdlPlatform::signalName(signal), platform.getClock());
    }
    return status;
}
