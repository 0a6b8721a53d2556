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

}  // namespace CourseGeometry
