// plovantis-soak-gl: the soak run of plovantis-soak on the GL renderer, through the platform's
// own headless frame loop (SDL's offscreen driver, GL through EGL on Mesa), as
// `plovantis --headless` runs. The GL driver's allocations are not leak-checked (see
// Engine/Platform/SDL/GlDriverSanitizerOptions.cpp); memory errors still stop the run.
// SIGINT or SIGTERM ends the run between two frames: the report says it was interrupted and the
// status is 128 + the signal.
//   plovantis-soak-gl [--frames N] [--checkpoint-every N] [--seed S] [--resources DIR]
//                     [--replays DIR] [--help]
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "Classes/App/AppDelegate.h"
#include "Classes/Common/CommonFunction.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Director.h"
#include "tools/soak/SoakArguments.h"
#include "tools/soak/SoakDriver.h"
#include "tools/soak/StopSignal.h"

int main(int argc, char** argv) {
    StopSignal::install();
    SoakArguments args;
    std::string error;
    if (!args.parse(argc, argv, error)) {
        std::fprintf(stderr, "plovantis-soak-gl: %s\n", error.c_str());
        return 2;
    }
    if (args.help) {
        std::fputs(SoakArguments::usage("plovantis-soak-gl",
                                        "Plays the game screen through the platform's headless "
                                        "GL frame loop, as plovantis --headless does.")
                       .c_str(),
                   stdout);
        return 0;
    }
    // The run's own settings folder, removed at the end (after the store has closed).
    const TemporaryFolder folder("plovantis-soak");
    if (folder.path().empty()) {
        std::fprintf(stderr, "plovantis-soak-gl: no temporary folder: %s\n",
                     folder.error().c_str());
        return 1;
    }
    const std::string data = folder.str();
    setLogQuiet(true);
    int status = 0;
    {
        pe::LaunchOptions engine;
        engine.headless = true;
        engine.virtualClock = true;
        engine.frameTime = args.options.frameTime;
        engine.language = pe::LanguageType::English;
        engine.dataDir = data;
        engine.resourceRoot = args.resources;
        pe::SdlPlatform platform(engine);
        if (!platform.start()) {
            std::fprintf(stderr, "plovantis-soak-gl: the platform did not start\n");
            status = 1;
        } else {
            std::mt19937 random(args.options.seed);
            CommonFunction::setRandomSource(
                [&random] { return static_cast<std::uint32_t>(random()); });
            AppDelegate app(AppLaunchOptions{SoakDriver::kFirstStage, SoakDriver::kFirstMode});
            SoakDriver driver(args.options);
            platform.setBeforeFrame([&driver](double) {
                if (StopSignal::caught() != 0) {
                    pe::Director::getInstance().end();
                    return;
                }
                driver.beforeFrame();
            });
            // Ours again, whatever the platform's start did with them.
            StopSignal::install();
            status = platform.run(app);
            if (const int signal = StopSignal::caught(); signal != 0) {
                // On both streams: the report's figures are of the frames played only.
                const std::string what = driver.describeInterruption(StopSignal::name(signal));
                std::fprintf(stderr, "plovantis-soak-gl: %s\n", what.c_str());
                std::printf("%s\n", what.c_str());
                status = StopSignal::exitStatus(signal);
            }
            driver.printReport(stdout);
            CommonFunction::setRandomSource({});
        }
    }
    SettingsStore::getInstance().close();
    return status;
}
