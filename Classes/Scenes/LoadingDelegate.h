#pragma once

// The select screen's face towards its loading overlay: the player pressed start.
class LoadingDelegate {
  public:
    virtual void startGame() = 0;

  protected:
    LoadingDelegate() = default;
    LoadingDelegate(const LoadingDelegate&) = default;
    LoadingDelegate& operator=(const LoadingDelegate&) = default;
    virtual ~LoadingDelegate() = default;
};
