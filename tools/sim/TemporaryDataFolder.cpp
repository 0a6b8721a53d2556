#include "tools/sim/TemporaryDataFolder.h"

#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

std::mutex removal;    // held while the folder is being removed
std::string* watched;  // the folder to remove on a signal, or null

void removeFolder(const std::string& path) {
    // A write in progress may add a file between listing and removing: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        if (!std::filesystem::exists(path, ec)) {
            return;
        }
    }
}

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Waits for SIGINT or SIGTERM (blocked in every other thread), removes the folder, then lets the
// signal end the process as it would have, so the caller sees the usual status.
void watchSignals() {
    const sigset_t set = stopSignals();
    int caught = 0;
    if (sigwait(&set, &caught) != 0) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(removal);
        if (watched) {
            removeFolder(*watched);
        }
    }
    ::signal(caught, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(caught);
}

}  // namespace

TemporaryDataFolder::TemporaryDataFolder() {
    // Blocked before the folder exists, so no stop between here and the watcher is missed; the
    // threads started later inherit the mask.
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    folder_.emplace("plovantis-sim");
    if (folder_->path().empty()) {
        error_ = folder_->error();
        folder_.reset();
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    path_ = folder_->str();
    {
        const std::lock_guard<std::mutex> lock(removal);
        watched = &path_;
    }
#if defined(__EMSCRIPTEN__)
    // WebAssembly under node has no threads to watch signals with: the folder goes when the
    // program ends normally.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    static_cast<void>(&watchSignals);
#else
    std::thread(watchSignals).detach();
#endif
}

TemporaryDataFolder::~TemporaryDataFolder() {
    // Under the lock, so a stop that arrives now waits for the removal before ending the process.
    const std::lock_guard<std::mutex> lock(removal);
    watched = nullptr;
    folder_.reset();
}
