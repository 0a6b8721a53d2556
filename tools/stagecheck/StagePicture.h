#pragma once

#include <string>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "tools/stagecheck/StageFile.h"

// Draws a stage as one wide PNG strip: every object at its true extent, the area borders with
// their action type and background look, the goal, and (when given) the runner's path.
// Half a pixel per course unit; the strip covers y 118 to 568.
class StagePicture {
  public:
    StagePicture() = delete;
    static bool save(const StageFile& stage, const std::vector<Point2D>* path,
                     const std::string& file, std::string& error);
};
