#pragma once

#include <string>
#include <vector>

namespace pe {

// Where a program's built resource folder (images, fonts, sounds, data) is when it was not
// told: the first of
//   <the program's folder>/../share/<name>   an installed program (bin/ beside share/), also
//                                            when the whole tree was moved or unpacked elsewhere
//   <the program's folder>/../Resources      a program in its build tree (src/ beside it)
//   each of `fallbacks`                      e.g. the install and build places it was built for
// that holds resources (an "images" and a "data" folder); empty when none does. The program's
// folder is SDL_GetBasePath's (the folder of the running executable).
class ResourceLocator {
  public:
    ResourceLocator() = delete;

    static std::string find(const std::string& name, const std::vector<std::string>& fallbacks);
    // The candidates in the order find() tries them (the program's folder given).
    static std::vector<std::string> candidates(const std::string& programFolder,
                                               const std::string& name,
                                               const std::vector<std::string>& fallbacks);
    static bool holdsResources(const std::string& folder);
};

}  // namespace pe
