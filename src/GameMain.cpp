// The game's entry: starts at the title, or directly on a stage; headless it runs off screen on
// the virtual clock, and a stage started directly ends with the run's summary.
#include "src/GameMain.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Classes/App/AppDelegate.h"
#include "Classes/Common/SaveNotice.h"
#include "Classes/Game/Data/StageValidation.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/ReplaySession.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/RunRecord.h"
#include "Classes/Game/Manager/RunTrace.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/Native/PlatformBackends.h"
#include "Classes/VideoAd/VideoAdReportQueue.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/StagedOutputFile.h"
#include "Engine/Base/TextNumber.h"
#include "Engine/Platform/SDL/DetachedNotice.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/ResourceLocator.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Director.h"

namespace {

const char* kUsage =
    "usage: plovantis [--stage N] [--file PATH] [--mode 0|1] [--touches FILE | --autoplay]\n"
    "                 [--replay RUN]\n"
    "                 [--trace FILE]\n"
    "                 [--display-hz H [--jitter J]] [--seed S] [--test-ads] [--headless]\n"
    "                 [--lang ja|en]\n"
    "                 [--data-dir DIR] [--screenshot-at SECONDS:FILE]... [--quit-after S]\n"
    "                 [--window WxH] [--resize-at SECONDS:WxH|SECONDS:fullscreen]...\n"
    "                 [--resources DIR] [--audio-out FILE] [--verbose]\n"
    "Without --stage the game starts at the title; --touches then drives the whole game\n"
    "(lines \"<seconds> down|up [x y]\", seconds from the start, x y in design units).\n"
    "With --stage the stage starts at once; --touches and --autoplay are timed from the start\n"
    "of the run, and headless the run's summary is printed when it ends.\n"
    "--seed S seeds every random source (headless runs use 0 without it) and the jitter.\n"
    "--replay RUN plays a recorded run (the data folder's runs/*.run) on its stage, mode and\n"
    "start area, labelled REPLAY and keeping no books.\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "plovantis: %s\n", message.c_str());
    return 2;
}

// The data folder is held by another copy of the game: the settings store has said so on
// stderr; a player who started the game from a desktop menu (no terminal to read stderr in)
// also gets it in a message box. Status 2.
int refuseDataFolderInUse(const std::string& message, bool headless) {
    if (!headless) {
        pe::DetachedNotice::show("Plovantis", "Plovantis cannot start:\n" + message + ".");
    }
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
    std::string replay;            // --replay: a recorded run's file
    std::optional<RunRecord> run;  // its run
    bool modeGiven = false;
    std::string trace;
    double displayHz = 0.0;
    double jitter = 0.0;  // of the virtual clock's frame times (FrameClock)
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
            o.modeGiven = true;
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
        } else if (arg == "--replay") {
            if (!hasValue || value.empty()) {
                error = "--replay needs a run file";
                return std::nullopt;
            }
            o.replay = value;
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
    if (!o.replay.empty()) {
        if (!o.launch.startsAtTitle() || o.modeGiven || o.autoplay || !o.touches.empty()) {
            error =
                "--replay takes its stage, mode and touches from the run file: give no "
                "--stage, --mode, --touches or --autoplay with it";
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
    if ((o.autoplay || !o.trace.empty()) && o.launch.startsAtTitle() && o.replay.empty()) {
        error = std::string(o.autoplay ? "--autoplay" : "--trace") + " needs --stage N";
        return std::nullopt;
    }
    return o;
}

#if !defined(__ANDROID__)
// PLOVANTIS_RESOURCES, else the folder beside the program (installed: ../share/plovantis; in
// the build tree: ../Resources), else where it was built to be installed or was built.
std::string defaultResources() {
    const char* env = std::getenv("PLOVANTIS_RESOURCES");
    if (env != nullptr && *env != '\0') {
        return env;
    }
    const std::string found = pe::ResourceLocator::find(
        "plovantis", {PLOVANTIS_INSTALLED_RESOURCES, PLOVANTIS_DEFAULT_RESOURCES});
    return found.empty() ? PLOVANTIS_DEFAULT_RESOURCES : found;
}

// A folder without the game's search folders would play a game with no pictures, sounds or
// stages, and nothing would say why.
bool holdsTheGamesResources(const std::string& root, std::string& error) {
    for (const char* folder : AppDelegate::kSearchPaths) {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::path(root) / folder, ec)) {
            error = root + " does not hold the game's resources (it has no folder \"" + folder +
                    "\"); give the built resource folder with --resources";
            return false;
        }
    }
    return true;
}

#endif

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

int plovantisMain(int argc, char** argv) {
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
    if (!game->replay.empty()) {
        // A broken run file is not a wrong command line: its one message, without the usage.
        game->run = RunRecord::load(game->replay, error);
        if (!game->run) {
            return fail(game->replay + " " + error);
        }
        game->launch.stage = game->run->stage;
        game->launch.mode = game->run->mode;
        game->launch.area = game->run->startArea;
        game->launch.replay = true;
    }
#if defined(__ANDROID__)
    // On a phone the resources are the APK's assets: relative names, read through SDL_RWops
    // (the search folders cannot be listed there, so they are not checked).
#else
    if (engine->resourceRoot.empty()) {
        engine->resourceRoot = defaultResources();
    }
    if (!holdsTheGamesResources(engine->resourceRoot, error)) {
        return fail(error);
    }
#endif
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

    const bool directEntry = !game->launch.startsAtTitle();
    if (directEntry) {
        FileUtils::getInstance().setResourceRoot(engine->resourceRoot);
        FileUtils::getInstance().setSearchPaths({"data"});
        if (!StageValidation::check(game->launch.stage, game->stageFile, 0, error)) {
            return fail(error);
        }
        if (game->run && !ReplaySession::checkStage(*game->run, game->stageFile, error)) {
            return fail(game->replay + ": " + error);
        }
    }

    GameLayer::setStageFileOverride(game->stageFile);

    std::unique_ptr<ScriptedInput> input;
    std::string scriptPath = game->touches;
    if (game->autoplay) {
        scriptPath = replayPath(engine->resourceRoot, game->launch.stage, game->launch.mode);
    }
    if (game->run) {
        // The run's touches, through the path a touch script takes.
        ReplaySession::begin(*game->run);
        input = std::make_unique<ScriptedInput>(game->run->touches, ScriptedInput::Clock::Run);
        input->setStartsRuns(true);
    } else if (!scriptPath.empty()) {
        std::optional<TouchScript> script = TouchScript::load(scriptPath, error);
        if (!script) {
            return fail(scriptPath + ": " + error);
        }
        input = std::make_unique<ScriptedInput>(
            std::move(*script),
            directEntry ? ScriptedInput::Clock::Run : ScriptedInput::Clock::Program);
        input->setStartsRuns(directEntry);
    }

    if (!game->trace.empty()) {
        engine->programOutputs.emplace_back("--trace", game->trace);
    }
    if (!scriptPath.empty()) {
        engine->programInputs.emplace_back("the touch script", scriptPath);
    }
    if (!game->replay.empty()) {
        engine->programInputs.emplace_back("the run file", game->replay);
    }
    if (!game->stageFile.empty()) {
        engine->programInputs.emplace_back("the stage file", game->stageFile);
    }

    // Headless nobody sees a browser or a store page: the desktop services only log.
    NativeExt::PlatformBackends::setHeadless(engine->headless);
    if (game->testAds) {
        VideoAdUtil::installTestProvider();
        NativeExt::PlatformBackends::setTestAdvertisements(true);
    }
    if (engine->virtualClock) {
        // Interstitial timing on the virtual clock, so headless runs repeat exactly.
        AdInterstitialUtil::setClock(&AdInterstitialUtil::engineClockSeconds);
    }

    // The rewarded video's reports (Java, any thread) reach the game at the start of a frame;
    // a report on a still screen wakes the loop for that frame.
    VideoAdReportQueue::getInstance().setWakeHook(&pe::SdlPlatform::wakeFromAnyThread);
    VideoAdReportQueue::deliverEveryFrame();

    setLogQuiet(engine->headless && !game->verbose);  // errors still reach stderr
    pe::SdlPlatform platform(*engine);
    // A touch script is read each frame, not sent as events: no waiting on still screens
    // until it has been played out.
    platform.setWaitsWhenStill(!input);
    if (!platform.start()) {
        if (!platform.getStartError().empty()) {
            return fail(platform.getStartError());
        }
        if (platform.isDataFolderInUse()) {
            // Already on stderr (the settings store says "already in use"); a player who
            // started the game from a menu has no terminal to read it in.
            return refuseDataFolderInUse(SettingsStore::getInstance().getLastError(),
                                         engine->headless);
        }
        // Logged where it happened: SDL that could not start.
        return 1;
    }
    platformLog("plovantis: resources in %s", engine->resourceRoot.c_str());
    // Opened only now that the data folder is ours, and under a temporary name until the end:
    // a refused or failed copy never truncates another copy's trace.
    std::unique_ptr<StagedOutputFile> traceFile;
    std::unique_ptr<RunTrace> trace;
    if (!game->trace.empty()) {
        traceFile = StagedOutputFile::open(game->trace, error);
        if (!traceFile) {
            return fail(error);
        }
        trace = std::make_unique<RunTrace>(traceFile->stream());
        trace->writeHeader();
    }
    AppDelegate app(game->launch, engine->randomSeed());
    std::optional<RunSummary> summary;
    GameLayer* traced = nullptr;
    platform.setBeforeFrame([&](double clock) {
        SaveNotice::check();
        ReplaySession::beforeFrame(clock);  // a run watched from the ending screen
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
    const int interrupted = platform.getInterruptSignal();
    if (interrupted != 0) {
        std::fprintf(stderr, "plovantis: interrupted by %s at %.3f s; the run did not finish\n",
                     pe::SdlPlatform::signalName(interrupted), platform.getClock());
    }
    SettingsStore& store = SettingsStore::getInstance();
    const bool unsaved = store.hasUnsavedChanges() && !store.flush();
    if (unsaved) {
        // Ran, but the progress is not on disk: never reported as a success.
        std::fprintf(stderr, "plovantis: progress not saved: %s\n", store.getLastError().c_str());
        status = status == 0 ? 3 : status;
    }
    if (traceFile) {
        std::string traceError;
        if (!trace->ok()) {
            traceFile->abandon();
            traceError = "cannot write " + game->trace + ": a write to it failed";
        }
        if (!traceError.empty() || !traceFile->commit(traceError)) {
            std::fprintf(stderr, "plovantis: %s\n", traceError.c_str());
            status = status == 0 ? 3 : status;
            if (summary) {
                summary->traceWritten = false;
            }
        }
    }
    if (summary) {
        if (unsaved) {
            summary->newBest = false;
        }
        std::printf("%s\n", summary->toJson(game->launch.stage, game->launch.mode).c_str());
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "plovantis: the summary could not be written\n");
        status = status == 0 ? 3 : status;
    }
    return status;
}
