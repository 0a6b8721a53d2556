// The scripted stretches of a run: the entry walk, the pipe transit at every area border and
// the ending at the goal. Each is a small state machine in movieType/movieStatus that advances
// on positions and timers here and on the presentation's reports of finished motions.
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Data/StageCodes.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/PresentationCodes.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/TextNumber.h"

namespace {

// Seconds from the start of the slow walk, not from the moment the runner stops; a walk of 2
// seconds leaves 1.5 of standing.
constexpr float kEndingWait = 3.5f;

using namespace PlayerAnimation;
using namespace PlayerMotion;
using namespace CourseGeometry;

// Drops the fraction, so a goal at 1200.75 is handled as 1200.
int whole(float v) {
    return TextNumber::truncateToInt(static_cast<double>(v));
}

}  // namespace

// The first entry of the active switchers stands for the current border, and its map key serves as
// the border's course x. The pointer leads into the window's own container, so fetch it again
// after a step that may remove objects.
const SwitcherData* DataManager::firstActiveSwitcher() const {
    if (!activeObjects || activeObjects->switchers.empty()) {
        return nullptr;
    }
    return &activeObjects->switchers.begin()->second;
}

void DataManager::reportStatusFailure(int status) {
    // Callers have already raised movieStatus by now, so the argument is what still tells which
    // report was unexpected.
    platformLog("why status is %d", status);
    PLOVANTIS_ASSERT(false, "managing status looks in failure...");
}

// ---- Starting movie.

void DataManager::updateInStartingMovie(float dt) {
    // The null test is done by updateInMovie; a direct caller has to make sure there is a runner.
    PlayerData& p = *player;
    PlayerLogic::updatePlayerWithoutCollision(p, dt, scrollWeight);
    // The end test comes before drawing because it may pull the runner back to the exact start
    // position.
    checkStartingMovieEnd(p);
    // The course position is passed as a view position, which agrees only while scrolled is still
    // 0, as init leaves it.
    setPlayerPosition(Point2D(p.positionX, p.positionY));
}

bool DataManager::checkStartingMovieEnd(PlayerData& p) {
    if (p.positionX >= kRunnerViewX) {
        // An overshoot is cut off, for example 54.2 to 53, so that play begins with a scroll of
        // exactly 0.
        p.positionX = kRunnerViewX;
        isInMovie = false;
        isTouchEnabled = true;
        showSwitchText();
        return true;
    }
    return false;
}

// ---- Switching movie.

bool DataManager::checkSwitchingMovieBegin(PlayerData& p) {
    const SwitcherData* first = firstActiveSwitcher();
    // A switcher marked isStart has no transit leading to it.
    if (!first || first->isStart) {
        return false;
    }
    const int key = activeObjects->switchers.begin()->first;
    // At this runner position scrolled equals key minus the design width, which puts the border
    // exactly on the view's right edge.
    const float start =
        static_cast<float>((static_cast<double>(key) - static_cast<double>(kDesignWidth)) +
                           static_cast<double>(kRunnerViewX));
    // The upper bound keeps a finished transit from starting again: the runner comes out beyond
    // the border while its switcher may still be active.
    if (start <= p.positionX && p.positionX < static_cast<float>(key)) {
        p.positionX = start;
        isInMovie = true;
        movieType = MovieType::SWITCHING;
        movieStatus = SwitchingStatus::APPROACH;
        // The scroll is fixed here and stays so through APPROACH and NEAR; the runner then moves
        // across a standing view.
        scrolled = p.positionX - kRunnerViewX;
        return true;
    }
    return false;
}

// The part of a step shared by TRANSIT and WALK_OUT. The view follows the runner again and the
// window is refreshed on each call, not on each fifth one. There is no collision test.
void DataManager::transitStep(float dt) {
    PlayerData& p = *player;
    PlayerLogic::updatePlayerWithoutCollision(p, dt, scrollWeight);
    scrolled = p.positionX - kRunnerViewX;
    checkRemoveObjects(-scrolled);
    checkAddObjects(scrolled + kAddEdge);
    stepHazards(dt);
}

void DataManager::borderStep(float dt) {
    // Kept apart from transitStep so that callers can scroll and draw in between, in the same
    // order as the play step.
    checkNextSwitcher(scrolled + kAddEdge);
    updateBackground(dt);
    updatePercentage(progressPercent(scrolled));
}

void DataManager::updateInSwitchingMovie(float dt) {
    PlayerData& p = *player;
    // JUMP, DESCEND and ASCEND have no case: the simulation stands still until the presentation
    // reports the motion's end to updateSwitchingStatus.
    switch (movieStatus) {
        case SwitchingStatus::APPROACH:
        case SwitchingStatus::NEAR: {
            PlayerData copy;
            PlayerLogic::copyPlayer(p, copy);
            PlayerLogic::updatePlayerWithoutCollision(p, dt, scrollWeight);
            checkCurrentActionType(p);
            // A ceiling contact is handled in place of the general collision test for that frame,
            // not in addition to it.
            if (checkCeilInMovie(p)) {
                if (delegate) {
                    delegate->boundPlayer();
                }
            } else {
                checkCollision(p, copy);  // lands or bumps; a hit cannot end the run here
            }
            setPlayerPositionX(p.positionX - scrolled);
            updatePlayer(p, copy);
            stepHazards(dt);
            break;
        }
        case SwitchingStatus::TRANSIT:
            transitStep(dt);
            checkCurrentActionType(p);
            scrollObjects(scrolled);
            setPlayerPositionX(p.positionX - scrolled);
            borderStep(dt);
            break;
        case SwitchingStatus::WALK_OUT: {
            PlayerData copy;
            PlayerLogic::copyPlayer(p, copy);
            transitStep(dt);
            scrollObjects(scrolled);
            // The runner was put on the pipe and set walking when the ascent ended, so walking out
            // needs no landing test.
            updatePlayer(p, copy);
            borderStep(dt);
            break;
        }
        default:
            break;
    }
    // Thresholds are tested after the move, and at most one state change happens per frame.
    checkReplaceSwitchingStatus(p);
}

void DataManager::checkReplaceSwitchingStatus(PlayerData& p) {
    const SwitcherData* switcher = firstActiveSwitcher();
    if (!switcher) {
        return;
    }
    // All thresholds below are distances from the border's course x.
    const float k = static_cast<float>(activeObjects->switchers.begin()->first);
    const float exitY = switcher->exitPosition.y;
    const int before = movieStatus;
    switch (movieStatus) {
        case SwitchingStatus::APPROACH:
            if (p.positionX >= k - kSwitchTouchesOffBefore) {
                movieStatus = SwitchingStatus::NEAR;
                isTouchEnabled = false;
                // Touches are off from here on, so a runner still flying has to be brought down by
                // the script.
                if (p.actionType == StageCodes::kFly && !p.isWalking) {
                    PlayerLogic::setPlayerDrop(p);
                    animatePlayer(DROP);
                }
            }
            break;
        case SwitchingStatus::NEAR:
            if (p.positionX >= k - kSwitchJumpInBefore) {
                // The jump motion starts from a fixed spot, so any overshoot is removed and the
                // height is set to the pipe's whatever the runner's own height was.
                p.positionX = k - kSwitchJumpInBefore;
                movieStatus = SwitchingStatus::JUMP;
                p.positionY = exitY;
                setPlayerPosition(Point2D(p.positionX - scrolled, p.positionY));
                movePlayer(MOVIE_JUMP);
            }
            break;
        case SwitchingStatus::TRANSIT:
            // At this position scrolled equals the border's x, so the new area starts at the
            // view's left edge.
            if (p.positionX >= k + kRunnerViewX) {
                p.positionX = k + kRunnerViewX;
                movieStatus = SwitchingStatus::ASCEND;
                scrolled = p.positionX - kRunnerViewX;
                scrollObjects(scrolled);
                // Places the runner inside the pipe with the top of the body kPipeSink below the
                // pipe's top. If exitY is 100, kPipeHeight - kPipeSink is 50 and the body is 30
                // high, the feet are at 120.
                p.positionY = exitY + kPipeHeight - kPipeSink - p.bodyHeight;
                setPlayerPosition(Point2D(p.positionX - scrolled, p.positionY));
                movePlayer(MOVIE_ASCEND);
                // Tied to the state change, so an area is counted once per transit.
                RewardManager::getInstance()->incrementArea();
            }
            break;
        case SwitchingStatus::WALK_OUT:
            if (p.positionX >= k + kSwitchEndsAfter) {
                platformLog("end switching movie.");
                isInMovie = false;
                isTouchEnabled = true;
            }
            break;
        default:
            break;
    }
    if (movieStatus != before) {
        // The old state is printed as the new one minus 1, which holds while the states are
        // numbered in the order they are passed through.
        platformLog("exchange switching movie status : %d->%d", movieStatus - 1, movieStatus);
    }
}

void DataManager::updateSwitchingStatus(int status) {
    // A report that does not match the current state, such as a repeated one, is dropped.
    if (status != movieStatus || !player) {
        return;
    }
    // Moves to the next state by number: JUMP to DESCEND, DESCEND to TRANSIT, ASCEND to WALK_OUT.
    // Renumbering the states would break this.
    movieStatus += 1;
    PlayerData& p = *player;
    switch (status) {
        case SwitchingStatus::JUMP:
            movePlayer(MOVIE_DESCEND);
            break;
        case SwitchingStatus::DESCEND:
            // The runner returns to its usual view column at the transit height while the scroll
            // stays put. TRANSIT then scrolls exactly one design width, from the border at the
            // right edge to the border at the left.
            p.positionX = scrolled + kRunnerViewX;
            p.positionY = kTransitY;
            setPlayerPosition(Point2D(kRunnerViewX, kTransitY));
            break;
        case SwitchingStatus::ASCEND: {
            const SwitcherData* switcher = firstActiveSwitcher();
            // Without an active switcher the pipe's height is worked back from the hidden
            // position: 120 + 30 - 50 gives 100 again. The feet then go to 100 + 50 = 150.
            const float exitY = switcher ? switcher->exitPosition.y
                                         : p.positionY + p.bodyHeight - kPipeHeight + kPipeSink;
            p.positionY = exitY + kPipeHeight - kPipeSink;
            setPlayerPositionY(p.positionY);
            PlayerLogic::setPlayerWalk(p);
            showSwitchText();
            break;
        }
        default:
            reportStatusFailure(status);
            break;
    }
}

void DataManager::prepareSwitchingMovieFromMiddle(const SwitcherData& switcher, PlayerData& p) {
    isInMovie = true;
    isTouchEnabled = false;
    movieType = MovieType::SWITCHING;
    // Enters the transit at the point where TRANSIT would have ended, with the same position
    // formulas. Neither scrolled nor the ascend motion is set here; view x kRunnerViewX matches
    // the course position only when scrolled equals the switcher's x.
    movieStatus = SwitchingStatus::ASCEND;
    p.positionX = switcher.positionX + kRunnerViewX;
    p.positionY = switcher.exitPosition.y + kPipeHeight - kPipeSink - p.bodyHeight;
    setPlayerPosition(Point2D(kRunnerViewX, p.positionY));
    if (delegate) {
        delegate->initBackGrounds(switcher.backgroundType);
    }
}

// ---- Ending movie.

bool DataManager::checkEndingMovieBegin(PlayerData& p) {
    // Reads the goal from the whole stage, not from the streaming window.
    if (!objectsData || !DataHandler::isGoalActive(objectsData->goal)) {
        return false;
    }
    // goal x + kGoalRunOut in float, the rest in double, narrowed once.
    const float beyondGoal = objectsData->goal.position.x + kGoalRunOut;
    // The scroll that results is goal x + kGoalRunOut - bodyFront minus the design width, and it
    // remains the ending's fixed view.
    const float start =
        static_cast<float>(static_cast<double>(beyondGoal) - static_cast<double>(kDesignWidth) +
                           static_cast<double>(kRunnerViewX) - static_cast<double>(p.bodyFront));
    if (p.positionX >= start) {
        p.positionX = start;
        isInMovie = true;
        movieType = MovieType::ENDING;
        movieStatus = EndingStatus::APPROACH;
        scrolled = p.positionX - kRunnerViewX;
        return true;
    }
    return false;
}

bool DataManager::endWhenOffCourse(PlayerData& p) {
    // The approach waits for a landing and ignores hits; a runner that misses the ground would
    // fall for ever, so leaving the course ends the run here as it does in play.
    Point2D exit;
    if (!checkGoBeyond(p, exit)) {
        return false;
    }
    isTouchEnabled = false;
    // Keeps getLastHit in step with the point shown as the place of the loss.
    lastHit = exit;
    showDamageEffect(exit);
    endGame(false);
    return true;
}

void DataManager::updateInEndingMovie(float dt) {
    PlayerData& p = *player;
    switch (movieStatus) {
        case EndingStatus::APPROACH:
        case EndingStatus::LANDING: {
            PlayerData copy;
            PlayerLogic::copyPlayer(p, copy);
            PlayerLogic::updatePlayerWithoutCollision(p, dt, scrollWeight);
            if (checkCeilInMovie(p)) {
                if (delegate) {
                    delegate->boundPlayer();
                }
            } else {
                checkCollision(p, copy);
            }
            setPlayerPositionX(p.positionX - scrolled);
            updatePlayer(p, copy);
            // The scroll no longer moves, so progress is taken from the runner: its x minus the
            // view offset is what scrolled would be in play.
            updatePercentage(progressPercent(p.positionX - kRunnerViewX));
            if (endWhenOffCourse(p)) {
                // Leaves before the state check, so a lost run cannot go on to a later ending
                // state.
                return;
            }
            break;
        }
        case EndingStatus::SLOW_WALK:
            // Height was settled on landing, so this state only moves the runner along and needs
            // no collision test.
            PlayerLogic::updatePlayerSlowly(p, dt, scrollWeight);
            setPlayerPositionX(p.positionX - scrolled);
            updatePercentage(progressPercent(p.positionX - kRunnerViewX));
            timer += dt;
            break;
        case EndingStatus::STAY:
            timer += dt;
            break;
        case EndingStatus::CLOSING:
            // The simulation only hands time to the closing effect; the state changes when
            // updateEndingStatus receives its end.
            updateDarkLayer(dt);
            break;
        default:
            break;
    }
    checkReplaceEndingStatus(p);
}

void DataManager::checkReplaceEndingStatus(PlayerData& p) {
    if (!activeObjects) {
        return;
    }
    const GoalData& goal = activeObjects->goal;
    const float g = static_cast<float>(whole(goal.position.x));
    const int before = movieStatus;
    switch (movieStatus) {
        case EndingStatus::APPROACH:
            if (p.positionX >= g - (p.bodyBack + kGoalTouchesOffBefore)) {
                movieStatus = EndingStatus::LANDING;
                isTouchEnabled = false;
                if (p.actionType == StageCodes::kFly && !p.isWalking) {
                    // LANDING waits for the runner to walk, and with touches off a flying runner
                    // has to be forced down to get there.
                    PlayerLogic::setPlayerDropStrongly(p);
                    animatePlayer(DROP);
                }
            }
            break;
        case EndingStatus::LANDING:
            if (p.isWalking) {
                movieStatus = EndingStatus::SLOW_WALK;
                // Takes the goal's own height, removing any difference left by the landing.
                p.positionY = goal.position.y;
                setPlayerPositionY(p.positionY);
                movePlayer(MOVIE_WALK);
                reportStartEndingMovie();
                timer = 0.0f;
            }
            break;
        case EndingStatus::SLOW_WALK: {
            // Stops the runner short of the door by the body's full width plus a gap. With g 5000,
            // door 80, back 10, gap 5 and front 15 the stop is at 5050. The sum is made in double
            // and narrowed once.
            const float stop =
                static_cast<float>(static_cast<double>(g) + (static_cast<double>(kGoalDoor) -
                                                             (static_cast<double>(p.bodyBack) +
                                                              static_cast<double>(kGoalStandGap) +
                                                              static_cast<double>(p.bodyFront))));
            if (p.positionX >= stop) {
                p.positionX = stop;
                movieStatus = EndingStatus::STAY;
                movePlayer(MOVIE_STAY);
            }
            break;
        }
        case EndingStatus::STAY:
            // The timer has been running since the slow walk began, so a long walk shortens the
            // stand.
            if (timer >= kEndingWait) {
                movieStatus = EndingStatus::CLOSING;
                const float goalX = goal.position.x;
                // The effect is centred halfway between runner and door, at half the body's
                // height: a runner at 5050 and a door at 5080 give x 5065. The point is a course
                // position, converted when forwarded.
                showDarkLayer(Point2D((p.positionX + (goalX + kGoalDoor)) * 0.5f,
                                      p.positionY + p.bodyHeight * 0.5f));
            }
            break;
        default:
            break;
    }
    if (movieStatus != before) {
        platformLog("exchange ending movie status : %d->%d", movieStatus - 1, movieStatus);
    }
}

void DataManager::updateEndingStatus(int status) {
    if (status != movieStatus) {
        return;
    }
    // CLOSING leads to GOAL, and the report that ends GOAL moves past it, so a second such report
    // no longer matches and the run is ended once.
    movieStatus += 1;
    switch (status) {
        case EndingStatus::CLOSING:
            movePlayer(MOVIE_GOAL);
            break;
        case EndingStatus::GOAL:
            endGame(true);
            break;
        default:
            reportStatusFailure(status);
            break;
    }
}
