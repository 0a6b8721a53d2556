// plovantis: the game. Starts at the title, or directly on a stage; headless it runs off
// screen on the virtual clock, and a stage started directly ends with the run's summary.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Classes/App/AppDelegate.h"
#include "Classes/Common/SaveNotice.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/RunTrace.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/Native/DesktopNativeBackend.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/TextNumber.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Director.h"
#include "tools/sim/SimRunner.h"

namespace {

const char* kUsage =
    "usage: plovantis [--stage N] [--file PATH] [--mode 0|1] [--touches FILE | --autoplay]\n"
    "                 [--trace FILE]\n"
    "                 [--display-hz H [--jitter J] [--seed S]] [--test-ads] [--headless]\n"
    "                 [--lang ja|en]\n"
    "                 [--data-dir DIR] [--screenshot-at SECONDS:FILE]... [--quit-after S]\n"
    "                 [--window WxH] [--resize-at SECONDS:WxH|SECONDS:fullscreen]...\n"
    "                 [--resources DIR] [--audio-out FILE] [--verbose]\n"
    "Without --stage the game starts at the title; --touches then drives the whole game\n"
    "(lines \"<seconds> down|up [x y]\", seconds from the start, x y in design units).\n"
    "With --stage the stage starts at once; --touches and --autoplay are timed from the start\n"
    "of the run, and headless the run's summary is printed when it ends.\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "plovantis: %s\n", message.c_str());
    return 2;
}

bool parseInt(const std::string& text, int low, int high, int& out) {
    return TextNumber::parseWholeInt(text.c_str(), low, high, out);
}

bool parseDouble(const std::string& text, double low, double high, double& out) {
    return TextNumber::parseWholeDouble(text.c_str(), low, high, out);
}

// The game's own options, after the engine's.
struct GameOptions {
    AppLaunchOptions launch;
    std::string stageFile;  // --file: play this file (as stage --stage, default 1)
    std::string touches;
    bool autoplay = false;
    std::string trace;
    double displayHz = 0.0;
    double jitter = 0.0;  // of the virtual clock's frame times (FrameClock)
    std::uint64_t seed = 0;
    bool testAds = false;
    bool verbose = false;
};

std::optional<GameOptions> parseGameOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    GameOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string();
        if (arg == "--stage") {
            if (!hasValue || !parseInt(value, 1, 8, o.launch.stage)) {
                error = "--stage needs a stage number from 1 to 8";
                return std::nullopt;
            }
            ++i;
        } else if (arg == "--mode") {
            if (!hasValue || !parseInt(value, 0, 1, o.launch.mode)) {
                error = "--mode must be 0 (normal) or 1 (Extreme)";
                return std::nullopt;
            }
            ++i;
        } else if (arg == "--file") {
            if (!hasValue || value.empty()) {
                error = "--file needs a stage file";
                return std::nullopt;
            }
            o.stageFile = value;
            ++i;
        } else if (arg == "--touches") {
            if (!hasValue || value.empty()) {
                error = "--touches needs a file";
                return std::nullopt;
            }
            o.touches = value;
            ++i;
        } else if (arg == "--trace") {
            if (!hasValue || value.empty()) {
                error = "--trace needs a file";
                return std::nullopt;
            }
            o.trace = value;
            ++i;
        } else if (arg == "--display-hz") {
            if (!hasValue || !parseDouble(value, 1.0, 1000.0, o.displayHz)) {
                error = "--display-hz needs a display rate in Hz, from 1 to 1000";
                return std::nullopt;
            }
            ++i;
        } else if (arg == "--jitter") {
            if (!hasValue || !parseDouble(value, 0.0, 0.5, o.jitter)) {
                error = "--jitter needs a fraction of the frame time from 0 to 0.5";
                return std::nullopt;
            }
            ++i;
        } else if (arg == "--seed") {
            double seed = 0.0;
            if (!hasValue || !parseDouble(value, 0.0, 9007199254740992.0, seed) ||
                seed != static_cast<double>(static_cast<std::uint64_t>(seed))) {
                error = "--seed needs a whole number of 0 or more";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint64_t>(seed);
            ++i;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--test-ads") {
            o.testAds = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (!o.stageFile.empty() && o.launch.startsAtTitle()) {
        o.launch.stage = 1;  // its progress is kept as stage 1's unless --stage says otherwise
    }
    if (o.autoplay && !o.touches.empty()) {
        error = "give at most one of --touches and --autoplay";
        return std::nullopt;
    }
    if ((o.autoplay || !o.trace.empty()) && o.launch.startsAtTitle()) {
        error = std::string(o.autoplay ? "--autoplay" : "--trace") + " needs --stage N";
        return std::nullopt;
    }
    return o;
}

std::string defaultResources() {
    const char* env = std::getenv("PLOVANTIS_RESOURCES");
    return env != nullptr && *env != '\0' ? env : PLOVANTIS_DEFAULT_RESOURCES;
}

// The stored replay of a stage and mode: beside the built stages, else in the sources.
std::string replayPath(const std::string& resources, int stage, int mode) {
    const std::string name = TouchScript::replayFileName(stage, mode);
    const std::string built = resources + "/data/replays/" + name;
    if (std::filesystem::exists(built)) {
        return built;
    }
    return std::string(PLOVANTIS_SOURCE_STAGES) + "/replays/" + name;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<pe::LaunchOptions> engine = pe::LaunchOptions::parse(argc, argv, error);
    if (!engine) {
        std::fputs(kUsage, stderr);
        return fail(error);
    }
    for (const std::string& arg : engine->rest) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    std::optional<GameOptions> game = parseGameOptions(engine->rest, error);
    if (!game) {
        std::fputs(kUsage, stderr);
        return fail(error);
    }
    if (engine->resourceRoot.empty()) {
        engine->resourceRoot = defaultResources();
    }
    if (engine->headless) {
        // The virtual clock steps display frames of 1/H s: by default the frame interval the
        // game asks for (1/120 s).
        engine->virtualClock = true;
        engine->frameTime = 1.0 / (game->displayHz > 0.0 ? game->displayHz : 120.0);
    } else if (game->displayHz > 0.0) {
        engine->virtualClock = true;
        engine->frameTime = 1.0 / game->displayHz;
    }
    engine->frameJitter = game->jitter;
    engine->frameSeed = game->seed;

    const bool directEntry = !game->launch.startsAtTitle();
    if (directEntry) {
        SimOptions check;
        check.stage = game->launch.stage;
        check.stageFile = game->stageFile;
        FileUtils::getInstance().setResourceRoot(engine->resourceRoot);
        FileUtils::getInstance().setSearchPaths({"data"});
        if (!SimRunner::validateStage(check, error)) {
            return fail(error);
        }
    }

    GameLayer::setStageFileOverride(game->stageFile);

    std::unique_ptr<ScriptedInput> input;
    std::string scriptPath = game->touches;
    if (game->autoplay) {
        scriptPath = replayPath(engine->resourceRoot, game->launch.stage, game->launch.mode);
    }
    if (!scriptPath.empty()) {
        std::optional<TouchScript> script = TouchScript::load(scriptPath, error);
        if (!script) {
            return fail(scriptPath + ": " + error);
        }
        input = std::make_unique<ScriptedInput>(
            std::move(*script),
            directEntry ? ScriptedInput::Clock::Run : ScriptedInput::Clock::Program);
        input->setStartsRuns(directEntry);
    }

    std::FILE* traceFile = nullptr;
    std::unique_ptr<RunTrace> trace;
    if (!game->trace.empty()) {
        traceFile = std::fopen(game->trace.c_str(), "w");
        if (traceFile == nullptr) {
            return fail(game->trace + ": cannot be written (" + std::strerror(errno) + ")");
        }
        trace = std::make_unique<RunTrace>(traceFile);
        trace->writeHeader();
    }

    if (game->testAds) {
        VideoAdUtil::installTestProvider();
        if (auto* desktop = dynamic_cast<NativeExt::DesktopNativeBackend*>(
                &NativeExt::NativeInterface::getBackend())) {
            desktop->setTestAdvertisements(true);
        }
    }
    if (engine->virtualClock) {
        // Interstitial timing on the virtual clock, so headless runs repeat exactly.
        AdInterstitialUtil::setClock(&AdInterstitialUtil::engineClockSeconds);
    }

    pe::SdlPlatform platform(*engine);
    // A touch script is read each frame, not sent as events: no waiting on still screens
    // until it has been played out.
    platform.setWaitsWhenStill(!input);
    const bool started = platform.start();  // its failures are logged, also headless
    setLogQuiet(engine->headless && !game->verbose);
    if (!started) {
        if (platform.isDataFolderInUse()) {
            return fail(SettingsStore::getInstance().getLastError());
        }
        return 1;
    }
    AppDelegate app(game->launch);
    std::optional<RunSummary> summary;
    GameLayer* traced = nullptr;
    platform.setBeforeFrame([&](double clock) {
        SaveNotice::check();
        if (input) {
            input->beforeFrame(clock);
            // Played out: from now on only events change the screen.
            platform.setWaitsWhenStill(input->isFinished());
        }
        if (!directEntry) {
            return;
        }
        GameLayer* layer = ScriptedInput::runningGameLayer();
        if (layer != nullptr && layer != traced && trace) {
            layer->setTrace(trace.get());
            traced = layer;
        }
        if (engine->headless && layer != nullptr && layer->getIsRunOver() && !summary) {
            summary = layer->getRunSummary();
            pe::Director::getInstance().end();
        }
    });
    int status = platform.run(app);
    SettingsStore& store = SettingsStore::getInstance();
    const bool unsaved = store.hasUnsavedChanges() && !store.flush();
    if (unsaved) {
        // Ran, but the progress is not on disk: never reported as a success.
        std::fprintf(stderr, "plovantis: progress not saved: %s\n", store.getLastError().c_str());
        status = status == 0 ? 3 : status;
    }
    if (summary) {
        if (unsaved) {
            summary->newBest = false;
        }
        if (trace && !trace->ok()) {
            summary->traceWritten = false;
        }
        std::printf("%s\n", summary->toJson(game->launch.stage, game->launch.mode).c_str());
    }
    if (traceFile != nullptr) {
        if (std::fclose(traceFile) != 0 || (trace && !trace->ok())) {
            std::fprintf(stderr, "plovantis: %s: the trace could not be written\n",
                         game->trace.c_str());
            status = status == 0 ? 3 : status;
        }
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "plovantis: the summary could not be written\n");
        status = status == 0 ? 3 : status;
    }
    return status;
}
