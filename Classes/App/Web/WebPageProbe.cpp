// What the page's tests read of the running game, in the WebAssembly build only (linked into
// plovantis there, exported to the page): where the screen's design units are in the canvas
// and, while a game screen runs, its run. Read-only.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/RunSummary.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/MenuItem.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"

namespace {

// The shown, enabled menu items under `node`, as "[centre x, centre y, width, height]" in
// design units (world space).
void listItems(const pe::Node& node, std::string& out) {
    if (!node.isVisible()) {
        return;
    }
    if (const auto* item = dynamic_cast<const pe::MenuItem*>(&node); item && item->isEnabled()) {
        const Size2D size = node.getContentSize();
        const Point2D low = node.convertToWorldSpace(Point2D(0, 0));
        const Point2D high = node.convertToWorldSpace(Point2D(size.width, size.height));
        char text[128];
        std::snprintf(text, sizeof text, "%s[%.6g,%.6g,%.6g,%.6g]", out.empty() ? "" : ",",
                      (low.x + high.x) / 2, (low.y + high.y) / 2, high.x - low.x, high.y - low.y);
        out += text;
    }
    for (const auto& child : node.getChildren()) {
        listItems(*child, out);
    }
}

}  // namespace

// One JSON object:
//   frame    the drawable's size in pixels
//   view     design units to drawable pixels: px = a x + tx, py = d y + ty (d < 0: y up)
//   visible  the visible design size
//   items    the running screen's shown, enabled menu items: [centre x, centre y, w, h]
//   game     null, or the running game screen's run: updating (its run clock advancing),
//            runClock (s), button (the controller's centre, design units), over, outcome
extern "C" EMSCRIPTEN_KEEPALIVE const char* plovantis_web_probe() {
    static std::string json;
    pe::Director& director = pe::Director::getInstance();
    const pe::AffineTransform view = director.getViewTransform();
    const Size2D visible = director.getVisibleSize();
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"frame\":[%d,%d],\"view\":[%.6g,%.6g,%.6g,%.6g],\"visible\":[%.6g,%.6g],",
                  director.getFrameWidth(), director.getFrameHeight(), view.a, view.d, view.tx,
                  view.ty, visible.width, visible.height);
    json = text;
    std::string items;
    if (const pe::Scene* scene = director.getRunningScene(); scene != nullptr) {
        listItems(*scene, items);
    }
    json += "\"items\":[" + items + "],";
    const GameLayer* layer = ScriptedInput::runningGameLayer();
    if (layer == nullptr) {
        json += "\"game\":null}";
        return json.c_str();
    }
    const RunSummary summary = layer->getRunSummary();
    std::snprintf(text, sizeof text,
                  "\"game\":{\"updating\":%s,\"runClock\":%.9g,\"button\":[%.6g,%.6g],"
                  "\"over\":%s,\"outcome\":\"%s\"}}",
                  layer->getIsUpdating() ? "true" : "false", layer->getRunClock(),
                  layer->getButtonCenter().x, layer->getButtonCenter().y,
                  layer->getIsRunOver() ? "true" : "false",
                  RunSummary::outcomeName(summary.outcome));
    json += text;
    return json.c_str();
}
