#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Game/Data/FireData.h"
#include "Engine/Scene/Node.h"

// A column of `count` flames of "main_enemy_5.png", 15 apart, bottom flame first. Plain node,
// anchored at the middle of its bottom edge (its position is the column's bottom centre);
// content size (12, count x 15). move() slides the whole column vertically.
class FireNode : public pe::Node {
  public:
    static constexpr float kWidth = 12.0f;
    static constexpr float kFlameStep = 15.0f;

    static std::unique_ptr<FireNode> create(std::int32_t count);

    // The column's bottom goes to the record's currentY; x is left alone.
    void move(const FireData& fire);

  protected:
    bool init(std::int32_t count);
};
