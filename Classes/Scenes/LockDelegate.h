#pragma once

// The select screen's face towards its lock popup: a video was watched for `stage` (1..8)
// and the stage may be unlocked.
class LockDelegate {
  public:
    virtual void unlockTouched(int stage) = 0;

  protected:
    LockDelegate() = default;
    LockDelegate(const LockDelegate&) = default;
    LockDelegate& operator=(const LockDelegate&) = default;
    virtual ~LockDelegate() = default;
};
