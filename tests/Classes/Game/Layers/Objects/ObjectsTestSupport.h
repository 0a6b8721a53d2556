#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/support/GameSceneTest.h"

namespace objects_test {

// The game's screen fixture with the game screen's real sheet loaded.
class ObjectsTest : public game::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
    }
};

// The same fixture with no sheet loaded: every frame is missing.
class NoSheetTest : public game::test::GameSceneTest {};

// A sprite child seen from outside: which sheet frame it shows a part of, where its
// bottom-left corner is in its parent's space, and its size (design units).
struct Piece {
    std::string frame;  // "" when no loaded frame starts at the same atlas corner
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The name of the loaded frame `sprite` shows (whole or its top-left crop), among `names`.
inline std::string frameOf(const pe::Sprite& sprite, const std::vector<std::string>& names) {
    const auto& shown = sprite.getSpriteFrame();
    if (!shown) {
        return "";
    }
    pe::SpriteFrameCache& cache = pe::SpriteFrameCache::getInstance();
    for (const std::string& name : names) {
        auto frame = cache.getSpriteFrameByName(name);
        if (frame && frame->getTexture() == shown->getTexture() &&
            frame->getRectInPixels().origin.x == shown->getRectInPixels().origin.x &&
            frame->getRectInPixels().origin.y == shown->getRectInPixels().origin.y) {
            return name;
        }
    }
    return "";
}

// The sprite children of `node`, in drawing order.
inline std::vector<Piece> piecesOf(const pe::Node& node, const std::vector<std::string>& names) {
    std::vector<Piece> out;
    for (const auto& child : node.getChildren()) {
        const auto* sprite = dynamic_cast<const pe::Sprite*>(child.get());
        if (sprite == nullptr) {
            continue;
        }
        const Size2D size = sprite->getContentSize();
        const Point2D anchor = sprite->getAnchorPoint();
        out.push_back({frameOf(*sprite, names), sprite->getPositionX() - anchor.x * size.width,
                       sprite->getPositionY() - anchor.y * size.height, size.width, size.height});
    }
    return out;
}

// The pieces showing `frame`.
inline std::vector<Piece> only(const std::vector<Piece>& pieces, const std::string& frame) {
    std::vector<Piece> out;
    for (const Piece& p : pieces) {
        if (p.frame == frame) {
            out.push_back(p);
        }
    }
    return out;
}

}  // namespace objects_test
