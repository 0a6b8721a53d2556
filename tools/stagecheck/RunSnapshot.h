#pragma once

#include "Classes/Game/Data/PlayerData.h"
#include "tools/stagecheck/RunState.h"

// The part of a run's state that touches can change: the runner, the springs used and the
// movie. Two runs of one stage on the same display that agree on it at a frame go on alike,
// so a run whose touches differ early can stop once it agrees with a reference run.
struct RunSnapshot {
    PlayerData player;
    int springs = 0;
    int movieStatus = 0;
    bool inMovie = false;

    static RunSnapshot of(const RunState& run) {
        RunSnapshot s;
        s.player = run.player();
        s.springs = run.expandedSprings();
        s.movieStatus = run.manager().getMovieStatus();
        s.inMovie = run.manager().getIsInMovie();
        return s;
    }

    bool operator==(const RunSnapshot& o) const {
        const PlayerData& p = player;
        const PlayerData& q = o.player;
        return p.accelY == q.accelY && p.velocityY == q.velocityY && p.positionX == q.positionX &&
               p.positionY == q.positionY && p.jumpCount == q.jumpCount &&
               p.actionType == q.actionType && p.isWalking == q.isWalking &&
               p.isFlying == q.isFlying && p.isDamaged == q.isDamaged && p.isBumped == q.isBumped &&
               p.bodyFront == q.bodyFront && springs == o.springs && movieStatus == o.movieStatus &&
               inMovie == o.inMovie;
    }
};
