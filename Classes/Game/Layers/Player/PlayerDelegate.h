#pragma once

// What the runner's sprite reports: the end of a scripted movie motion, with the movie step it
// completed (SwitchingStatus or EndingStatus of PresentationCodes.h).
class PlayerDelegate {
  public:
    virtual ~PlayerDelegate() = default;
    virtual void reportSwitchingMovieAnimationDone(int status) { (void)status; }
    virtual void reportEndingMovieAnimationDone(int status) { (void)status; }
};
