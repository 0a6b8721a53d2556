// SDL_ttf initialised for the life of the object; declare it before any font so the fonts are
// closed before the library shuts down.
#pragma once

#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace plovantis::assets {

class TtfSession {
  public:
    TtfSession() {
        if (TTF_Init() != 0) {
            throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
        }
    }
    ~TtfSession() { TTF_Quit(); }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
};

}  // namespace plovantis::assets
