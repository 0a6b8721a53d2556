#pragma once

// What the run simulation tells the backgrounds.
class DMBackDelegate {
  public:
    virtual ~DMBackDelegate() = default;

    // Drift with time; dt in seconds, scrollWeight the run's speed factor.
    virtual void update(float dt, float scrollWeight) = 0;
    // A border entered the window: prepare the scenery of the area beyond it.
    virtual void setNextLayer(int backgroundType) = 0;
    // Distance (units, >= 0) from the view's left edge to the newest border in the window.
    virtual void moveLayers(float distance) = 0;
};
