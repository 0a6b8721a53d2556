#pragma once

// The numbers that cross between the run simulation and the screen (DMDelegate and
// PlayerDelegate). Plain enums in namespaces: they convert to the int the delegates take.

// DMDelegate::animatePlayer: the runner's picture for a state of the run.
namespace PlayerAnimation {
enum Code : int { WALK = 0, JUMP = 1, DROP = 2, FLY = 3, FALL = 4, ENTER = 5, DIE = 6, GOAL = 7 };
}

// DMDelegate::movePlayer: the scripted motions of the movies. The ends of MOVIE_JUMP,
// MOVIE_DESCEND, MOVIE_ASCEND and MOVIE_GOAL are reported back.
namespace PlayerMotion {
enum Code : int {
    MOVIE_JUMP = 0,
    MOVIE_DESCEND = 1,
    MOVIE_ASCEND = 2,
    MOVIE_WALK = 3,
    MOVIE_STAY = 4,
    MOVIE_GOAL = 5
};
}

// DataManager::getMovieType.
namespace MovieType {
enum Code : int { STARTING = 0, ENDING = 1, SWITCHING = 2 };
}

// Steps of the pipe transit at an area border. The screen reports JUMP (after MOVIE_JUMP),
// DESCEND (after MOVIE_DESCEND) and ASCEND (after MOVIE_ASCEND) to updateSwitchingStatus.
namespace SwitchingStatus {
enum Code : int {
    APPROACH = 0,
    NEAR = 1,
    JUMP = 2,
    DESCEND = 3,
    TRANSIT = 4,
    ASCEND = 5,
    WALK_OUT = 6
};
}

// Steps of the ending at the goal. The screen reports CLOSING (the spotlight has closed) and
// GOAL (after MOVIE_GOAL) to updateEndingStatus.
namespace EndingStatus {
enum Code : int {
    APPROACH = 0,
    LANDING = 1,
    SLOW_WALK = 2,
    STAY = 3,
    CLOSING = 4,
    GOAL = 5,
    DONE = 6
};
}
