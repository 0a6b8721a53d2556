#pragma once

// What the game layer tells the game screen.
class GameLayerDelegate {
  public:
    virtual ~GameLayerDelegate() = default;
    // The run ended: at the goal (true) or lost (false). Called once per run.
    virtual void endGame(bool cleared) = 0;
    // Course progress 0..100 (not clamped), every frame of play.
    virtual void updatePercentage(float percentage) = 0;
};
