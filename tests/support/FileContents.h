#pragma once
// Everything written so far to an open file (a trace into a std::tmpfile), as text; the file is
// read from its start.

#include <cstdio>
#include <string>

namespace game::test {

inline std::string fileContents(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
    }
    return text;
}

}  // namespace game::test
