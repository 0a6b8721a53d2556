/*
 * Uses the standard streams to judge whether stderr can be read, and otherwise blocks on an SDL
 * error box.
 */
#include "Engine/Platform/SDL/DetachedNotice.h"

#include <SDL.h>

#ifdef _WIN32
#include <io.h>
#define PE_ISATTY _isatty
#else
#include <unistd.h>
#define PE_ISATTY isatty
#endif

#include "Engine/Base/Log.h"

namespace pe {

bool DetachedNotice::startedFromTerminal() {
    // One is enough: with stderr redirected to a file, a terminal on stdin still counts.
    return PE_ISATTY(0) != 0 || PE_ISATTY(2) != 0;
}

bool DetachedNotice::show(const std::string& title, const std::string& message) {
    if (startedFromTerminal()) {
        return false;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) !=
        0) {
        platformLogError("DetachedNotice: no message box: %s", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace pe
