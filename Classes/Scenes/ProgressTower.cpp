#include "Classes/Scenes/ProgressTower.h"

#include <algorithm>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/Objects/GroundNode.h"
#include "Classes/Game/Manager/CourseGeometry.h"

float ProgressTower::heightFor(int cleared, float visibleHeight) {
    return kBaseHeight + (0.9f * visibleHeight - CourseGeometry::kGroundBottom - kBaseHeight) *
                             static_cast<float>(cleared) / static_cast<float>(kStageCount);
}

std::vector<ProgressTower::Slab> ProgressTower::plan(float height) {
    std::vector<Slab> fromTop;
    if (height <= 0.0f) {
        return fromTop;
    }
    // The top slab is as tall as it may be; each slab below reaches kOverlap up under the
    // slab above it, down to the tower's bottom.
    float top = height;
    float bottom = std::max(0.0f, top - kMaxSlabHeight);
    fromTop.push_back(Slab{bottom, top - bottom, false});
    while (bottom > 0.0f) {
        top = bottom + kOverlap;
        bottom = std::max(0.0f, top - kMaxSlabHeight);
        fromTop.push_back(Slab{bottom, top - bottom, false});
    }
    fromTop.back().withShadow = true;
    std::reverse(fromTop.begin(), fromTop.end());
    return fromTop;
}

std::unique_ptr<ProgressTower> ProgressTower::create(float width, float height) {
    std::unique_ptr<ProgressTower> tower(new ProgressTower());
    if (!tower->init(width, height)) {
        return nullptr;
    }
    return tower;
}

bool ProgressTower::init(float width, float height) {
    towerWidth = width;
    setTowerHeight(height);
    return true;
}

void ProgressTower::setTowerHeight(float height) {
    removeAllChildren();
    towerHeight = height;
    Size2D size(towerWidth, height);
    for (const Slab& slab : plan(height)) {
        // Later slabs draw over earlier ones: the bottom slab first, the grass top last.
        if (auto ground = GroundNode::create(towerWidth, slab.height, slab.withShadow)) {
            ground->setPosition(0.0f, slab.y);
            size.width = ground->getContentSize().width;
            addChild(std::move(ground));
        }
    }
    setContentSize(size);
}
