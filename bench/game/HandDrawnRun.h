#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Game/Manager/HeadlessPresentation.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Base/IntervalStep.h"
#include "Engine/Scene/AffineTransform.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Renderer.h"

class DataManager;
class GameLayer;

namespace bench {
class SinkRenderer;
}

// The hand-written reference for the engine's frame without fill: the same run stepped from
// the same simulation state (a copy of the game screen's run answered by the headless
// presentation instead of the screen, the replay's presses given to it on the same run clock
// and the same 1/90 s step rule), and each
// frame's quads built by hand from flat sprite records (texture, blend, the four corners in
// design units, texture coordinates, corner colours) through the view transform into one
// vertex buffer per batch, submitted to the same sink as the engine's. The records are the
// quads the engine drew in those frames, so both sides build and submit the same geometry;
// what the hand side leaves out is the engine: actions, scheduling, the display tree's
// traversal and world transforms, sprite frames and batching decisions.
class HandDrawnRun {
  public:
    // `game` is the running game layer before the first frame of the stretch; `view` maps
    // design units to pixels; `frameTime` is the display interval.
    HandDrawnRun(const GameLayer& game, const TouchScript& script, const pe::AffineTransform& view,
                 float frameTime);
    // The sprite records: the quads of the sink's recording of the stretch.
    void takeSprites(const bench::SinkRenderer& recorded);
    ~HandDrawnRun();
    HandDrawnRun(const HandDrawnRun&) = delete;
    HandDrawnRun& operator=(const HandDrawnRun&) = delete;

    // One display frame: presses due, the simulation step, the quads built and submitted.
    void frame(pe::Renderer& sink);
    int frameCount() const { return static_cast<int>(frames_.size()); }
    // The runner's course x in the copy (to check it ran the same course as the game).
    float runnerX() const;
    float scrolled() const;
    bool touchEnabled() const;
    bool inMovie() const;

  private:
    struct Sprite {
        float x[4];
        float y[4];
        float u[4];
        float v[4];
        pe::Color4B color[4];
    };
    struct Batch {
        pe::BackendTexture* texture;
        pe::BlendMode blend;
        int firstSprite;
        int count;
    };

    std::unique_ptr<DataManager> run_;
    HeadlessPresentation presentation_;
    std::vector<TouchEvent> events_;
    std::size_t nextEvent_ = 0;
    IntervalStep stepRule_;
    double runClock_;
    float frameTime_;
    pe::AffineTransform view_;
    std::vector<std::vector<Batch>> frames_;
    std::vector<Sprite> sprites_;
    std::vector<pe::Vertex> out_;
    std::size_t next_ = 0;
};
