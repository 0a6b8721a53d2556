/*
 * Writes a run's trace as CSV text: writeHeader first, then writeLine once per update, both to the
 * same stream and both recording a failure in ok_.
 */
#include "Classes/Game/Manager/RunTrace.h"

#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Manager/DataManager.h"

void RunTrace::writeHeader() {
    if (out_ != nullptr && std::fputs("frame,time,x,y,velocityY,actionType,movieType,movieStatus,"
                                      "scrolled\n",
                                      out_) < 0) {
        // Nothing sets this back to true, so one failed write marks the whole trace.
        ok_ = false;
    }
}

void RunTrace::writeLine(int frame, double time, const DataManager& manager) {
    if (out_ == nullptr) {
        return;
    }
    // The player must exist by now; without an output the manager is not touched.
    const PlayerData& p = *manager.getPlayer();
    if (std::fprintf(out_, "%d,%.9g,%.9g,%.9g,%.9g,%d,%d,%d,%.9g\n", frame, time,
                     static_cast<double>(p.positionX), static_cast<double>(p.positionY),
                     static_cast<double>(p.velocityY), p.actionType, manager.getMovieType(),
                     manager.getMovieStatus(), static_cast<double>(manager.getScrolled())) < 0) {
        ok_ = false;
    }
}
