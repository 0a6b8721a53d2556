#pragma once

// The pause window's two answers.
class PauseDelegate {
  public:
    virtual ~PauseDelegate() = default;
    // Continue the run.
    virtual void restartTouched() {}
    // Leave for the title.
    virtual void titleTouched() {}
};
