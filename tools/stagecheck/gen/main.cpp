// plovantis-stagegen: writes the eight stage files from their design code.
//   plovantis-stagegen OUTPUT_DIR [N...]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/stagecheck/gen/StageDesigns.h"

// Without stage numbers all stages are written. Text that atoi cannot read becomes 0 and selects
// no stage; a number given twice still writes its file once.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: plovantis-stagegen OUTPUT_DIR [STAGE...]\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    for (int n = 1; n <= StageDesigns::kStages; ++n) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) {
            wanted = wanted || std::atoi(argv[i]) == n;
        }
        if (!wanted) {
            continue;
        }
        const std::string path = folder + "/STAGE_" + std::to_string(n) + ".txt";
        std::ofstream out(path);
        out << StageDesigns::stage(n);
        // A failed open leaves the stream in a failed state that the output above does not clear,
        // so this test also catches a missing folder.
        if (!out) {
            std::fprintf(stderr, "plovantis-stagegen: %s cannot be written\n", path.c_str());
            return 2;
        }
    }
    return 0;
}
