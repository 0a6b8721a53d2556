// The game library's entry. On a phone SDL's Java activity loads the library and calls
// SDL_main on its own thread by name (dlsym), so it is exported with default visibility; the
// desktop library exports it the same way (the export test checks it).
#include "src/GameMain.h"

#if defined(__ANDROID__)
#include <android/log.h>

#include <string>
#include <string_view>

#include "Engine/Base/Log.h"
#endif

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
#if defined(__ANDROID__)
    // A phone shows nobody stderr: the game's log goes to the system log (logcat, tag
    // "Plovantis"), errors at error priority.
    setLogSink([](LogPriority priority, std::string_view text) {
        const std::string line(text);
        __android_log_write(priority == LogPriority::Error ? ANDROID_LOG_ERROR : ANDROID_LOG_INFO,
                            "Plovantis", line.c_str());
    });
#endif
    return plovantisMain(argc, argv);
}
