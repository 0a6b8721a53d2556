#pragma once

// The help overlay was dismissed: the run may start.
class HelpDelegate {
  public:
    virtual ~HelpDelegate() = default;
    virtual void startGame() {}
};
