// The game library's entry. On a phone SDL's Java activity loads the library and calls
// SDL_main on its own thread by name (dlsym), so it is exported with default visibility; the
// desktop library exports it the same way (the export test checks it).
#include "src/GameMain.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    return plovantisMain(argc, argv);
}
