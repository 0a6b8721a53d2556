#pragma once

#include "Classes/Game/Layers/Hud/InputTarget.h"

// How the input layer reaches the game layer of the screen it is on. The game layer is an
// InputTarget, so the screen may override with the covariant `GameLayer* getGameLayer()` (with
// GameLayer's definition visible) and the input layer never depends on the game layer's code.
class InputLayerDelegate {
  public:
    virtual ~InputLayerDelegate() = default;
    // The current game layer, or nullptr (touches and keys are then dropped).
    virtual InputTarget* getGameLayer() = 0;
};
