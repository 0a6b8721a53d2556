#pragma once

#include <string>

namespace pe {

// A message for a player who started the program from a desktop menu or a file manager: with
// no terminal to read stderr in, a refusal printed there is never seen. show() puts the
// message in a system message box (SDL_ShowSimpleMessageBox, an error box titled `title`) only
// when neither stdin nor stderr is a terminal; from a terminal it does nothing (the message is
// on stderr already). It waits until the player closes the box. Callable before or after SDL
// starts; false when no box was shown.
class DetachedNotice {
  public:
    DetachedNotice() = delete;

    static bool startedFromTerminal();
    static bool show(const std::string& title, const std::string& message);
};

}  // namespace pe
