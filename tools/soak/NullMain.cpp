// plovantis-soak: the game screen for a million display frames on the engine's null renderer
// (no GL, no window), for the sanitizers: a crash, a memory error or a leak report at exit
// fails the run, and resident memory is printed every 100,000 frames.
// SIGINT or SIGTERM ends the run between two frames: the report says it was interrupted, the
// temporary settings folder goes, and the status is 128 + the signal.
//   plovantis-soak [--frames N] [--checkpoint-every N] [--seed S] [--resources DIR]
//                  [--replays DIR] [--help]
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "Classes/App/AppDelegate.h"
#include "Classes/Common/CommonFunction.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineTeardown.h"
#include "Engine/Scene/NullRenderer.h"
#include "Engine/Scene/SilentAudio.h"
#include "tools/soak/SoakArguments.h"
#include "tools/soak/SoakDriver.h"
#include "tools/soak/StopSignal.h"

// AddressSanitizer holds freed blocks back (its quarantine, 256 MB by default) to catch uses
// after free; filling it adds some 250 MB of resident memory over the first half million frames
// and hides the program's own figure. 4 MB is full within the first 100,000 frames. Leak
// checking stays on. ASAN_OPTIONS still overrides both.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4:detect_leaks=1";
}

int main(int argc, char** argv) {
    StopSignal::install();
    SoakArguments args;
    std::string error;
    if (!args.parse(argc, argv, error)) {
        std::fprintf(stderr, "plovantis-soak: %s\n", error.c_str());
        return 2;
    }
    if (args.help) {
        std::fputs(SoakArguments::usage("plovantis-soak",
                                        "Plays the game screen on the null renderer (no GL, no "
                                        "window) for the sanitizers.")
                       .c_str(),
                   stdout);
        return 0;
    }
    // The run's own settings folder, removed at the end (after the store has closed).
    const TemporaryFolder folder("plovantis-soak");
    if (folder.path().empty()) {
        std::fprintf(stderr, "plovantis-soak: no temporary folder: %s\n", folder.error().c_str());
        return 1;
    }
    const std::string data = folder.str();
    setLogQuiet(true);
    int status = 0;
    {
        // 640 × 960 pixels, as the headless game; the record of batches stays off so the
        // renderer's own bookkeeping does not grow.
        pe::NullRenderer renderer(640, 960);
        renderer.setRecording(false);
        pe::Director& director = pe::Director::getInstance();
        director.setRenderer(&renderer);
        director.setFrameSize(640, 960);
        FileUtils& files = FileUtils::getInstance();
        files.setResourceRoot(args.resources);
        files.setWritablePath(data);
        SettingsStore::getInstance().open(data);
        std::mt19937 random(args.options.seed);
        CommonFunction::setRandomSource([&random] { return static_cast<std::uint32_t>(random()); });

        AppDelegate app(AppLaunchOptions{SoakDriver::kFirstStage, SoakDriver::kFirstMode});
        app.setCurrentLanguage(pe::LanguageType::English);
        if (!app.applicationDidFinishLaunching()) {
            std::fprintf(stderr, "plovantis-soak: the game did not start\n");
            status = 1;
        } else {
            SoakDriver driver(args.options);
            const float frameTime = static_cast<float>(args.options.frameTime);
            while (StopSignal::caught() == 0) {
                driver.beforeFrame();
                if (director.isQuitRequested()) {
                    break;
                }
                director.mainLoop(frameTime);
            }
            if (const int signal = StopSignal::caught(); signal != 0) {
                // On both streams: the report's figures are of the frames played only.
                const std::string what = driver.describeInterruption(StopSignal::name(signal));
                std::fprintf(stderr, "plovantis-soak: %s\n", what.c_str());
                std::printf("%s\n", what.c_str());
                status = StopSignal::exitStatus(signal);
            }
            driver.printReport(stdout);
            std::printf("textures alive on the renderer: %zu\n", renderer.getLiveTextureCount());
            // The silent backend (the headless game's) keeps a bounded record of requests.
            const auto* silent = dynamic_cast<const pe::SilentAudio*>(&pe::AudioEngine::get());
            if (silent != nullptr) {
                std::printf(
                    "silent audio: %llu effect requests, %zu of them in its record (%zu "
                    "preloads)\n",
                    static_cast<unsigned long long>(silent->effectRequests), silent->effects.size(),
                    silent->preloaded.size());
            }
        }
        pe::tearDownEngine();
        CommonFunction::setRandomSource({});
    }
    SettingsStore::getInstance().close();
    return status;
}
