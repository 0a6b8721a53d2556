#pragma once

// How long the screen's scripted answers take, in seconds; the player sprite plays them and the
// headless presentation counts them, so both report on the same frame.
namespace PresentationTimings {

// movieJump: one jump arc into the entrance pipe.
inline constexpr float kMovieJumpSeconds = 0.3f;
// movieDescend: a pause, then the sink into the pipe.
inline constexpr float kDescendWaitSeconds = 0.4f;
inline constexpr float kDescendSinkSeconds = 0.75f;
// movieAscend: the rise out of the exit pipe, then a pause.
inline constexpr float kAscendRiseSeconds = 0.75f;
inline constexpr float kAscendWaitSeconds = 0.4f;
// movieGoal: a pause, the goal pose, and a pause.
inline constexpr float kGoalWaitSeconds = 0.4f;
inline constexpr float kGoalPoseSeconds = 1.0f;

// The closing spotlight: the hole shrinks from 0.75 x the visible height to 50 units in 1.5 s.
inline constexpr float kSpotSeconds = 1.5f;
inline constexpr float kSpotStartFactor = 0.75f;
inline constexpr float kSpotEndRadius = 50.0f;
// The visible height of the reference screen (320 x 480 design units).
inline constexpr float kReferenceHeight = 480.0f;

// The game layer's per-frame step is scheduled at this interval on the frame clock.
inline constexpr double kGameStepInterval = 1.0 / 90.0;

}  // namespace PresentationTimings
