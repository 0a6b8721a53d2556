/*
 * Builds an ordered list of folders from the executable's location and the caller's fallbacks, and
 * returns the first that has the expected subfolders.
 */
#include "Engine/Platform/SDL/ResourceLocator.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace pe {
namespace fs = std::filesystem;

std::vector<std::string> ResourceLocator::candidates(const std::string& programFolder,
                                                     const std::string& name,
                                                     const std::vector<std::string>& fallbacks) {
    std::vector<std::string> out;
    if (!programFolder.empty()) {
        fs::path folder(programFolder);
        // "/opt/app/bin/" has no filename part, so it becomes "/opt/app/bin"; otherwise the next
        // parent_path would strip only the separator and `up` would still be bin.
        if (!folder.has_filename()) {
            folder = folder.parent_path();  // SDL's folder ends in a separator
        }
        const fs::path up = folder.parent_path();
        out.push_back((up / "share" / name).lexically_normal().string());
        out.push_back((up / "Resources").lexically_normal().string());
    }
    for (const std::string& f : fallbacks) {
        if (!f.empty()) {
            out.push_back(f);
        }
    }
    return out;
}

bool ResourceLocator::holdsResources(const std::string& folder) {
    // With the error_code overloads a missing or unreadable folder counts as false instead of
    // throwing.
    std::error_code ec;
    return !folder.empty() && fs::is_directory(fs::path(folder) / "images", ec) &&
           fs::is_directory(fs::path(folder) / "data", ec);
}

std::string ResourceLocator::find(const std::string& name,
                                  const std::vector<std::string>& fallbacks) {
    std::string programFolder;
    // SDL may return null here, which leaves only the fallbacks to try; a returned string must be
    // released with SDL_free.
    if (char* base = SDL_GetBasePath()) {
        programFolder = base;
        SDL_free(base);
    }
    for (const std::string& folder : candidates(programFolder, name, fallbacks)) {
        if (holdsResources(folder)) {
            return folder;
        }
    }
    return {};
}

}  // namespace pe
