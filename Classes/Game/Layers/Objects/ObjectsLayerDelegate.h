#pragma once

#include "Classes/Game/Data/PipeData.h"

// How the objects layer reaches the layer of pipe fronts drawn above the runner.
class ObjectsLayerDelegate {
  public:
    virtual ~ObjectsLayerDelegate() = default;
    virtual void scrollObjects(float scrolled) = 0;
    virtual void setObject(const PipeData& pipe) = 0;
    virtual void removeObject(const PipeData& pipe) = 0;
};
