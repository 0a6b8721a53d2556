// plovantis-assets: the build-time asset compiler. CMake runs one sub-command per build step
// (tools/assets/CMakeLists.txt), so steps run in parallel and rebuild only what changed.
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>

#include "Commands.h"

int main(int argc, char** argv) {
    using namespace plovantis::assets;
    const std::map<std::string, std::function<void(const Options&)>> commands = {
        {"check", checkSources},       {"raster", rasterFrame}, {"pack", packSheet},
        {"contact", drawContactSheet}, {"font", buildFont},     {"sound", buildSound},
        {"icon", buildIcon},
    };
    if (argc < 2 || commands.count(argv[1]) == 0) {
        std::fprintf(
            stderr,
            "usage: plovantis-assets check|raster|pack|contact|font|sound|icon --option value "
            "...\n");
        return 2;
    }
    try {
        commands.at(argv[1])(Options(argc, argv, 2));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plovantis-assets %s: error: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
