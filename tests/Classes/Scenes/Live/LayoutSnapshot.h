#pragma once
// The geometry of a screen as the player sees it: every node of the running scene with its
// box in design units, and the rules a layout keeps when the visible size changes.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Base/Rect2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Node.h"

namespace game::test {

struct NodeBox {
    const pe::Node* node = nullptr;
    std::string
        path;    // type and tag of each ancestor from the scene down, e.g. "Scene/TitleScene#0"
    Rect2D box;  // axis-aligned bounds in world (design) units
    bool shown = false;    // it and every ancestor visible, and not scaled to nothing
    bool scenery = false;  // the course, the runner and the drifting backgrounds: moved by the run
    bool random = false;   // strewn at random (the backgrounds): differs between two builds
    bool fill = false;     // a solid colour layer (sky, dimming): it has to cover the screen
    bool ui = false;       // a picture, text or button the screen places
    // Part of what a screen's texts and buttons stand on (the sky, the ground, clouds, the
    // select screen's tower): it may lie under them at any size.
    bool backdrop = false;
    // The popup it belongs to (nullptr: none). A popup covers the screen under it by design;
    // the help overlay is no popup: the bar and the pause button stay readable through it.
    const pe::Node* popup = nullptr;
};

using LayoutSnapshot = std::vector<NodeBox>;

// Every node under `root`, parents before children, in drawing order.
LayoutSnapshot snapshotOf(const pe::Node& root);

// The visible area in design units (origin at (0, 0)).
Rect2D visibleRect(const Size2D& visible);

// Differences between two snapshots of the same screen (same tree, boxes within `tolerance`
// units), ignoring what is strewn at random; empty when they agree.
std::vector<std::string> layoutDifferences(const LayoutSnapshot& a, const LayoutSnapshot& b,
                                           float tolerance = 0.05f);

// The UI nodes wholly inside `area`, by path (backdrop may reach beyond the screen's edges).
std::set<std::string> whollyInside(const LayoutSnapshot& s, const Rect2D& area);
// The UI nodes that do not meet `area` at all, by path.
std::set<std::string> wholeOutside(const LayoutSnapshot& s, const Rect2D& area);
// The fills that cover `area`, by path.
std::set<std::string> covering(const LayoutSnapshot& s, const Rect2D& area);
// Pairs of shown UI nodes that are not backdrop, neither inside the other in the tree and
// both in the same popup (or in none), whose boxes overlap by more than a square unit.
std::set<std::pair<std::string, std::string>> overlappingPairs(const LayoutSnapshot& s);

}  // namespace game::test
