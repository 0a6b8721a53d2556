#pragma once
// The numbers a stage file gives kinds of behaviour, by name. They are the stage file format's
// (assets/stages/STAGE_N.txt) and the run trace's actionType column: never renumber them.

#include <cstdint>

namespace StageCodes {

// What a touch does in an area (PlayerData::actionType, SwitcherData::actionType).
enum ActionType : std::int32_t {
    kSingleJump = 0,  // a jump from the ground only
    kMultiJump = 1,   // a jump, and again in the air
    kFly = 2,         // held: rise; let go: fall
};

// How a ghost moves (GhostData::type). Any other value is an inert record.
inline constexpr std::int32_t kGhostStill = 0;
inline constexpr std::int32_t kGhostDrifting = 1;        // drifts left, bobbing up and down
inline constexpr std::int32_t kGhostHiding = 11;         // still; blinks and hides near the runner
inline constexpr std::int32_t kGhostRingOfTwo = 21;      // 2 ghosts, radius 70, 90 degrees/s
inline constexpr std::int32_t kGhostRingOfSixteen = 22;  // radius 170, 40 degrees/s
inline constexpr std::int32_t kGhostRingOfTwentyFour = 23;  // radius 170, 40 degrees/s

inline bool isGhostRing(std::int32_t type) {
    return type >= kGhostRingOfTwo && type <= kGhostRingOfTwentyFour;
}

// Which way a switcher's pipe picture is turned (PipeData::direction).
inline constexpr std::int32_t kPipeUpright = 0;
inline constexpr std::int32_t kPipeQuarterTurn = 1;  // 90 degrees clockwise
inline constexpr std::int32_t kPipeUpsideDown = 2;   // 180 degrees

}  // namespace StageCodes
