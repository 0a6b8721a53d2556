#pragma once

// Course geometry the simulation, the screens and the stage checker share, in design units.
namespace CourseGeometry {

// The visible course is this wide; the runner stands this far from the view's left edge.
inline constexpr float kDesignWidth = 320.0f;
inline constexpr float kRunnerViewX = 53.0f;
// Objects enter the active window this far right of the view's left edge.
inline constexpr float kAddEdge = 480.0f;
// Every ground's bottom.
inline constexpr float kGroundBottom = 118.0f;
// A switcher's pipe: its height, and how far below its top the runner stands on it.
inline constexpr float kPipeHeight = 54.0f;
inline constexpr float kPipeSink = 3.0f;
// The width of a pipe picture.
inline constexpr float kPipeWidth = 30.5f;

// The switching movie, in units from its switcher's x: touches end (a flight drops) this far
// before it, the runner jumps into the entrance pipe this far before it, and the movie ends
// (touches back) this far after it. Between, the runner goes under the course at kTransitY and
// rises out of the exit pipe at the switcher's x + kRunnerViewX (the view's left edge on it).
inline constexpr float kSwitchTouchesOffBefore = 300.0f;
inline constexpr float kSwitchJumpInBefore = 108.0f;
inline constexpr float kSwitchEndsAfter = 68.25f;
inline constexpr float kTransitY = 122.0f;

// The ending movie, in units from the goal's x: it begins when the view's right edge is
// kGoalRunOut beyond the goal (less the runner's front); touches end (a flight drops) when the
// runner's back is kGoalTouchesOffBefore short of it; the runner stops with kGoalStandGap
// between its body and the goal's door at kGoalDoor, where the spotlight closes.
inline constexpr float kGoalRunOut = 80.0f;
inline constexpr float kGoalTouchesOffBefore = 240.0f;
inline constexpr float kGoalDoor = 60.0f;
inline constexpr float kGoalStandGap = 21.5f;

}  // namespace CourseGeometry
