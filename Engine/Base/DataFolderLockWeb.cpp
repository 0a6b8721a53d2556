// DataFolderLock in WebAssembly, where flock is a no-op that always succeeds.
//
// In a browser the data folder is the page's IndexedDB copy, shared by every tab of the game:
// the page asks for the Web Lock "plovantis-data" before it starts the game and records in
// Module.plovantisDataLock whether it got it; without it the folder is in use by another tab.
// Within one program a second holder of a folder is refused, as on the desktop. Under node
// (plovantis-sim) there is no lock between processes.
#include <emscripten.h>

#include <filesystem>
#include <map>
#include <string>

#include "Engine/Base/DataFolderLock.h"

namespace {

// clang-format off: the body is JavaScript.
// 1: the page holds the lock, 0: another tab holds it, -1: no page (node).
EM_JS(int, plovantisPageDataLock, (), {
    if (typeof Module == "undefined" || !("plovantisDataLock" in Module)) {
        return -1;
    }
    return Module["plovantisDataLock"] ? 1 : 0;
});
// clang-format on

// The folders held in this program, by the handle their lock keeps in fd_.
std::map<int, std::string>& heldFolders() {
    // Never destroyed: locks held by objects destroyed at exit release into it.
    static auto* folders = new std::map<int, std::string>;
    return *folders;
}

bool heldHere(const std::string& folder) {
    for (const auto& held : heldFolders()) {
        if (held.second == folder) {
            return true;
        }
    }
    return false;
}

int nextHandle = 1;

}  // namespace

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& error) {
    release();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "cannot lock data folder " + folder + ": No such file or directory";
        return Result::Unavailable;
    }
    const std::string key = std::filesystem::weakly_canonical(folder, ec).string();
    if (plovantisPageDataLock() == 0 || heldHere(key)) {
        error = "data folder " + folder + " is already in use by another process";
        return Result::InUse;
    }
    folder_ = folder;
    fd_ = nextHandle++;
    heldFolders()[fd_] = key;
    error.clear();
    return Result::Locked;
}

void DataFolderLock::release() {
    if (fd_ >= 0) {
        heldFolders().erase(fd_);
        fd_ = -1;
    }
}

bool DataFolderLock::isStillHeld(std::string& error) const {
    // The page's Web Lock is held for the page's life, and nothing else moves the page's
    // folder: what was taken is still ours while it is held here.
    if (fd_ < 0) {
        error = "data folder " + folder_ + " is not locked";
        return false;
    }
    error.clear();
    return true;
}
