#pragma once

#include "Classes/Game/Layers/GameLayer.h"

// The game layer of the Extreme mode: the same run, 1.5 times as fast (the run's start weights
// it by its mode: RunStart::begin).
class ExtremeGameLayer : public GameLayer {
  public:
    static std::unique_ptr<GameLayer> create(int mode, int stageId, GameLayerDelegate* delegate);
};
