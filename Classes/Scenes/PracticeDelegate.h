#pragma once

// The select screen's face towards a stage's practice overlay: the player chose to practise
// `stage` (1..8) from area border `area` (1..).
class PracticeDelegate {
  public:
    virtual void practiceChosen(int stage, int area) = 0;

  protected:
    PracticeDelegate() = default;
    PracticeDelegate(const PracticeDelegate&) = default;
    PracticeDelegate& operator=(const PracticeDelegate&) = default;
    virtual ~PracticeDelegate() = default;
};
