#pragma once

// What the ending prompt (SplashLayer) reports to its screen. Every operation does nothing
// unless the screen overrides it.
class SplashDelegate {
  public:
    virtual ~SplashDelegate() = default;

    // Yes on the share prompt.
    virtual void twitterTouched() {}
    // Yes on the review prompt.
    virtual void reviewTouched() {}
    // Yes on the ranking prompt.
    virtual void rankingTouched() {}
    // The prompt closes (before any of the above).
    virtual void splashCloseTouched() {}
};
