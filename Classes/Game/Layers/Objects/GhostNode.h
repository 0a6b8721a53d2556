#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Game/Data/GhostData.h"
#include "Classes/Game/Data/StageCodes.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Sprite.h"

// One ghost, a blinking ghost that can hide, or a ring of ghosts around the node's origin, as
// the record's type says (see the constants). Plain node of size zero anchored at its centre,
// so its position is the ghost's (or the ring's) centre. Ring sprites sit at
// (cos a, sin a) x radius for the record's angles a in degrees.
class GhostNode : public pe::Node {
  public:
    static constexpr std::int32_t kStill = StageCodes::kGhostStill;
    static constexpr std::int32_t kDrifting = StageCodes::kGhostDrifting;
    static constexpr std::int32_t kHiding = StageCodes::kGhostHiding;
    // The blink of a hiding ghost: opacity 153 then 51, 0.25 s each; steady when shown again.
    static constexpr std::uint8_t kBlinkHigh = 153;
    static constexpr std::uint8_t kBlinkLow = 51;
    static constexpr float kBlinkHalf = 0.25f;
    static constexpr std::uint8_t kShownOpacity = 204;

    static std::unique_ptr<GhostNode> create(const GhostData& ghost);

    // The node goes to the record's (currentX, currentY).
    void drift(const GhostData& ghost);
    // Ring sprite i goes to angle i of the record; a record whose angle list is longer or
    // shorter than the ring moves the sprites both have (one log line per node).
    void turn(const GhostData& ghost);
    // Hiding ghosts only: hide() ends the blink for good and hides; show() shows it steady.
    void hide();
    void show();

    std::int32_t getType() const { return type; }
    const std::vector<pe::Sprite*>& getGhostSprites() const { return ghostSprites; }

    void onExit() override;

  protected:
    bool init(const GhostData& ghost);

  private:
    static bool isRing(std::int32_t type) { return StageCodes::isGhostRing(type); }
    void addGhostSprite(const Point2D& at);

    std::int32_t type = kStill;
    std::vector<pe::Sprite*> ghostSprites;  // children, in the order made
    bool isMismatchReported = false;
};
