#pragma once

#include <string>

// The eight stages as level-design code; each returns the stage file's text.
class StageDesigns {
  public:
    StageDesigns() = delete;
    static constexpr int kStages = 8;
    static std::string stage(int number);

  private:
    static std::string stageFrom5(int number);
};
