#pragma once

#include <string>

// Keeps a settings file that the store cannot use whole under a name of its own beside it,
// "<file>.unreadable-N" with the smallest N not taken yet, so that nothing the player had is
// lost when the store next writes. A name already taken is never replaced, however many there
// are.
class SettingsAside {
  public:
    SettingsAside() = delete;

    // Moves the file (or whatever is at path: a folder, a pipe) aside. The name used, or empty
    // with error saying why when it could not be moved (it is then still at path).
    static std::string move(const std::string& path, std::string& error);

    // Writes text, the file's content as it was read, beside it. The name used, or empty with
    // error saying why.
    static std::string copy(const std::string& path, const std::string& text, std::string& error);
};
