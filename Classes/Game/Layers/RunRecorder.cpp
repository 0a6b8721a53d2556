/*
 * Gathers a run's touches between start() and finish(), which packs them with the stage details
 * into a record that keep() writes to the archive. start() must come first, because note() drops
 * touches until a stage hash is set. finish() only copies, so the touches stay here until the next
 * start().
 */
#include "Classes/Game/Layers/RunRecorder.h"

#include "Classes/Common/SaveNotice.h"
#include "Classes/Game/Manager/RunArchive.h"
#include "Engine/Base/Log.h"

void RunRecorder::start(int stage, int mode, int startArea,
                        std::optional<std::string> stageSha256) {
    stage_ = stage;
    mode_ = mode;
    startArea_ = startArea;
    stageSha256_ = std::move(stageSha256);
    // Emptied here, not in finish(), so a restarted run never inherits touches from the one
    // before.
    touches_.events().clear();
    touches_.events().reserve(512);  // a long run's touches: no growth in most frames of play
}

void RunRecorder::note(double runClock, bool down, const Point2D& controllerCentre) {
    if (!canRecord()) {
        return;
    }
    TouchEvent event = TouchEvent::controller(runClock, down);
    event.hasPosition = true;
    event.position = controllerCentre;
    touches_.events().push_back(event);
}

RunRecord RunRecorder::finish(bool cleared, float distance, double seconds) const {
    RunRecord run;
    run.gameVersion = RunRecord::currentGameVersion();
    run.stage = stage_;
    run.mode = mode_;
    run.startArea = startArea_;
    run.stageSha256 = stageSha256_.value_or(std::string());
    run.cleared = cleared;
    // Held to the range 0 to 100: 103.5 is stored as 100 and -2 as 0.
    run.distance = distance < 0.0f ? 0.0f : (distance > 100.0f ? 100.0f : distance);
    run.seconds = seconds;
    run.touches = touches_;
    return run;
}

bool RunRecorder::keep(const RunRecord& run, const std::string& dataFolder) {
    std::string error;
    if (RunArchive(dataFolder).save(run, error)) {
        return true;
    }
    // The same reason goes to the log and to the player's notice; the caller learns of the failure
    // only from the false returned.
    platformLogError("the run was not recorded: %s", error.c_str());
    SaveNotice::noteFailure("the run was not recorded: " + error);
    return false;
}
