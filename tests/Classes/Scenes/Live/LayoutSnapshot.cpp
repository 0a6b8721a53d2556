/*
 * Flattens a node tree into a list of boxes with flags and compares or searches such lists. The
 * walk goes down from the root, parents before children, and hands each child its parent's path,
 * visibility and groupings; the queries then pick nodes by these flags and by plain rectangle
 * arithmetic. Nodes are matched between two snapshots by path, so snapshots of different builds
 * can be compared after their trees are gone. The search for overlapping pairs is the exception:
 * it follows the stored node pointers and needs the tree alive.
 */
#include "tests/Classes/Scenes/Live/LayoutSnapshot.h"

#include <cxxabi.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "Classes/Game/Layers/Backgrounds/BackGroundsLayer.h"
#include "Classes/Game/Layers/Objects/ObjectsFaceLayer.h"
#include "Classes/Game/Layers/Objects/ObjectsLayer.h"
#include "Classes/Game/Layers/Overlays/ClearLayer.h"
#include "Classes/Game/Layers/Overlays/MessageLayer.h"
#include "Classes/Game/Layers/Overlays/PauseLayer.h"
#include "Classes/Game/Layers/Player/PlayerSprite.h"
#include "Classes/Scenes/EndingLayer.h"
#include "Classes/Scenes/LoadingLayer.h"
#include "Classes/Scenes/LockLayer.h"
#include "Classes/Scenes/RewardLayer.h"
#include "Classes/Scenes/SelectLayer.h"
#include "Classes/Scenes/SplashLayer.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/Scene.h"

namespace game::test {
namespace {

// The type is the node's actual class, since typeid looks through the reference. If the readable
// name cannot be made, the raw one is used, which still serves to tell types apart.
std::string typeName(const pe::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. The
    // returned string is copied before the buffer is freed.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

// Takes the smallest and largest coordinate of the four corners, because rotation or a negative
// scale can put any corner at the left or bottom. A 10 x 4 node turned by 90 degrees gives a 4 x
// 10 box.
Rect2D worldBox(const pe::Node& node) {
    const Size2D s = node.getContentSize();
    const Point2D corners[4] = {node.convertToWorldSpace(Point2D(0, 0)),
                                node.convertToWorldSpace(Point2D(s.width, 0)),
                                node.convertToWorldSpace(Point2D(0, s.height)),
                                node.convertToWorldSpace(Point2D(s.width, s.height))};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point2D& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect2D(x0, y0, x1 - x0, y1 - y0);
}

bool isScenery(const pe::Node& node) {
    return dynamic_cast<const BackGroundsLayer*>(&node) != nullptr ||
           dynamic_cast<const ObjectsLayer*>(&node) != nullptr ||
           dynamic_cast<const ObjectsFaceLayer*>(&node) != nullptr ||
           dynamic_cast<const PlayerSprite*>(&node) != nullptr;
}

// Unlike the scenery test, this one also goes by the parent, as the title's and the clear screen's
// pictures are told apart by tag alone. The tag ranges rest on the order of the constants: a tag
// put between the two ends becomes backdrop as well.
bool isBackdrop(const pe::Node& node) {
    if (dynamic_cast<const SelectLayer*>(&node) != nullptr) {
        return true;
    }
    // The root has no parent; the casts below then give nullptr and the answer is false.
    const pe::Node* parent = node.getParent();
    const int tag = node.getTag();
    if (dynamic_cast<const TitleScene*>(parent) != nullptr) {
        return tag >= TitleScene::kBackTag && tag <= TitleScene::kCharTag;
    }
    if (dynamic_cast<const ClearLayer*>(parent) != nullptr) {
        return tag >= ClearLayer::kMountainTag && tag <= ClearLayer::kRunnerTag;
    }
    return false;
}

bool isPopup(const pe::Node& node) {
    return dynamic_cast<const LockLayer*>(&node) != nullptr ||
           dynamic_cast<const RewardLayer*>(&node) != nullptr ||
           dynamic_cast<const PauseLayer*>(&node) != nullptr ||
           dynamic_cast<const SplashLayer*>(&node) != nullptr ||
           dynamic_cast<const MessageLayer*>(&node) != nullptr ||
           dynamic_cast<const EndingLayer*>(&node) != nullptr ||
           dynamic_cast<const LoadingLayer*>(&node) != nullptr;
}

// What a node takes over from its parent.
struct Inherited {
    // The parent's path and the child's place in it: the third child, type B with tag 5, of a root
    // of type A with tag 0 ends up as "/A#0.2/B#5".
    std::string path;
    bool shown = true;
    bool scenery = false;
    bool random = false;
    bool backdrop = false;
    const pe::Node* popup = nullptr;
};

void walk(const pe::Node& node, const Inherited& from, LayoutSnapshot& out) {
    NodeBox b;
    b.node = &node;
    b.path = from.path + "/" + typeName(node) + "#" + std::to_string(node.getTag());
    b.box = worldBox(node);
    // A hidden parent hides its whole subtree, and a scale of 0 on one axis is enough. Opacity is
    // not looked at, so a fully transparent node still counts as shown.
    b.shown =
        from.shown && node.isVisible() && node.getScaleX() != 0.0f && node.getScaleY() != 0.0f;
    b.scenery = from.scenery || isScenery(node);
    b.random = from.random || dynamic_cast<const BackGroundsLayer*>(&node) != nullptr;
    b.backdrop = from.backdrop || b.scenery || isBackdrop(node);
    // A popup inside another one starts its own group; otherwise the nearest popup above is passed
    // on.
    b.popup = isPopup(node) ? &node : from.popup;
    // Not passed on: a picture lying on a colour layer is no fill itself.
    b.fill = dynamic_cast<const pe::LayerColor*>(&node) != nullptr;
    // Layers and menus only hold what they show; the scene is the screen itself.
    const bool holder = dynamic_cast<const pe::Layer*>(&node) != nullptr ||
                        dynamic_cast<const pe::Menu*>(&node) != nullptr ||
                        dynamic_cast<const pe::Scene*>(&node) != nullptr;
    // The size test drops empty nodes that just group others, which have no area to place.
    b.ui = b.shown && !b.scenery && !b.fill && !holder && b.box.size.width > 0.0f &&
           b.box.size.height > 0.0f;
    out.push_back(b);
    // Siblings of the same type and tag are told apart by their order.
    int index = 0;
    for (const auto& child : node.getChildren()) {
        walk(*child,
             Inherited{b.path + "." + std::to_string(index++), b.shown, b.scenery, b.random,
                       b.backdrop, b.popup},
             out);
    }
}

// The limit itself still counts as near, and a NaN on either side does not.
bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

std::string describe(const Rect2D& r) {
    std::ostringstream text;
    text << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x "
         << r.size.height << ")";
    return text.str();
}

// The inner box may stick out by `slack` on each side, which absorbs float rounding.
bool contains(const Rect2D& outer, const Rect2D& inner, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMinY() >= outer.getMinY() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// Spans 0..10 and 8..20 share 2; boxes that merely touch share 0. Both sides are tested before
// multiplying, because boxes apart on both axes would give two negative numbers and so a positive
// area.
float overlapArea(const Rect2D& a, const Rect2D& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// A node is not its own ancestor.
bool isAncestor(const pe::Node* a, const pe::Node* b) {
    for (const pe::Node* p = b->getParent(); p != nullptr; p = p->getParent()) {
        if (p == a) {
            return true;
        }
    }
    return false;
}

}  // namespace

LayoutSnapshot snapshotOf(const pe::Node& root) {
    LayoutSnapshot out;
    walk(root, Inherited{}, out);
    return out;
}

Rect2D visibleRect(const Size2D& visible) {
    return Rect2D(0.0f, 0.0f, visible.width, visible.height);
}

// Walks both lists side by side and skips random entries on either side by themselves, as two
// builds may strew different numbers of them.
std::vector<std::string> layoutDifferences(const LayoutSnapshot& a, const LayoutSnapshot& b,
                                           float tolerance) {
    std::vector<std::string> out;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].random) {
            ++i;
            continue;
        }
        if (b[j].random) {
            ++j;
            continue;
        }
        if (a[i].path != b[j].path) {
            out.push_back("tree differs: " + a[i].path + " / " + b[j].path);
            // After one mismatch the entries no longer pair up, and going on would report every
            // later node.
            return out;
        }
        const Rect2D& p = a[i].box;
        const Rect2D& q = b[j].box;
        if (!near(p.origin.x, q.origin.x, tolerance) || !near(p.origin.y, q.origin.y, tolerance) ||
            !near(p.size.width, q.size.width, tolerance) ||
            !near(p.size.height, q.size.height, tolerance) || a[i].shown != b[j].shown) {
            out.push_back(a[i].path + ": " + describe(p) + (a[i].shown ? "" : " hidden") + " but " +
                          describe(q) + (b[j].shown ? "" : " hidden"));
        }
        ++i;
        ++j;
    }
    // Random entries left at the end of the longer list are no difference. What remains after them
    // is.
    while (i < a.size() && a[i].random) {
        ++i;
    }
    while (j < b.size() && b[j].random) {
        ++j;
    }
    if (i != a.size() || j != b.size()) {
        out.push_back("tree differs in length");
    }
    return out;
}

std::set<std::string> whollyInside(const LayoutSnapshot& s, const Rect2D& area) {
    std::set<std::string> out;
    for (const NodeBox& b : s) {
        if (b.ui && !b.backdrop && contains(area, b.box, 0.01f)) {
            out.insert(b.path);
        }
    }
    return out;
}

std::set<std::string> wholeOutside(const LayoutSnapshot& s, const Rect2D& area) {
    std::set<std::string> out;
    for (const NodeBox& b : s) {
        // A box that touches the area along an edge has no overlap and counts as outside. Backdrop
        // is not exempt here, unlike in whollyInside().
        if (b.ui && overlapArea(area, b.box) <= 0.0f) {
            out.insert(b.path);
        }
    }
    return out;
}

std::set<std::string> covering(const LayoutSnapshot& s, const Rect2D& area) {
    std::set<std::string> out;
    for (const NodeBox& b : s) {
        // The roles are swapped against whollyInside(): here the node has to contain the area.
        if (b.fill && b.shown && contains(b.box, area, 0.01f)) {
            out.insert(b.path);
        }
    }
    return out;
}

std::set<std::pair<std::string, std::string>> overlappingPairs(const LayoutSnapshot& s) {
    std::set<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!s[i].ui || s[i].backdrop) {
            continue;
        }
        // Starting at i + 1 visits each pair once, with the node earlier in the walk first, so the
        // same pair reads the same in two snapshots.
        for (std::size_t j = i + 1; j < s.size(); ++j) {
            if (!s[j].ui || s[j].backdrop || s[j].popup != s[i].popup ||
                isAncestor(s[i].node, s[j].node) || isAncestor(s[j].node, s[i].node)) {
                continue;
            }
            // Slight contact passes: an overlap of 0.5 x 1.5 is 0.75 and is not listed.
            if (overlapArea(s[i].box, s[j].box) > 1.0f) {
                out.emplace(s[i].path, s[j].path);
            }
        }
    }
    return out;
}

}  // namespace game::test
