// plovantis-soak-gl: the soak run of plovantis-soak on the GL renderer, through the platform's
// own headless frame loop (SDL's offscreen driver, GL through EGL on Mesa), as
// `plovantis --headless` runs. The GL driver's allocations are not leak-checked (see
// Engine/Platform/SDL/GlDriverSanitizerOptions.cpp); memory errors still stop the run.
//   plovantis-soak-gl [--frames N] [--checkpoint-every N] [--seed S] [--resources DIR]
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
#include "tools/soak/SoakArguments.h"
#include "tools/soak/SoakDriver.h"

int main(int argc, char** argv) {
    SoakArguments args;
    std::string error;
    if (!args.parse(argc, argv, error)) {
        std::fprintf(stderr, "plovantis-soak-gl: %s\n", error.c_str());
        return 2;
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
            platform.setBeforeFrame([&driver](double) { driver.beforeFrame(); });
            status = platform.run(app);
            driver.printReport(stdout);
            CommonFunction::setRandomSource({});
        }
    }
    SettingsStore::getInstance().close();
    return status;
}
