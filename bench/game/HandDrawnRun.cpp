/*
 * Steps a private clone of a game run and submits prerecorded quads alongside it, without letting
 * the simulation affect which quads are drawn. The constructor clones the run and lines the touch
 * list up with its clock. takeSprites must come before the first frame that should draw, since it
 * fills the per-frame batch lists that frame walks through with next_. Both go through view_, once
 * backwards and once forwards.
 */
#include "bench/game/HandDrawnRun.h"

#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/PresentationTimings.h"
#include "bench/common/SinkRenderer.h"

// run_ is declared before presentation_, so the clone already exists when its pointer is handed
// over.
HandDrawnRun::HandDrawnRun(const GameLayer& game, const TouchScript& script,
                           const pe::AffineTransform& view, float frameTime)
    : run_(game.getManager()->clone()),
      presentation_(run_.get()),
      events_(script.events()),
      stepRule_(PresentationTimings::kGameStepInterval),
      runClock_(game.getRunClock()),
      frameTime_(frameTime),
      view_(view) {
    // The copy drives no screen: the headless presentation answers it.
    run_->setDelegate(&presentation_);
    run_->setObjectsDelegate(nullptr);
    run_->setBackDelegate(nullptr);
    // Presses already given to the game (due before this frame) are not given again.
    while (nextEvent_ < events_.size() &&
           TouchEvent::isDueAt(events_[nextEvent_].time, runClock_ - frameTime_ / 2.0)) {
        ++nextEvent_;
    }
    // Room for 1024 quads of four vertices; a larger batch makes the buffer grow during a frame.
    out_.reserve(4096);
}

void HandDrawnRun::takeSprites(const bench::SinkRenderer& recorded) {
    const pe::AffineTransform& view = view_;
    // Pixels back to design units: the view is a scale, a flip of y and an offset.
    const std::vector<pe::Vertex>& vertices = recorded.vertices();
    for (const bench::SinkRenderer::Frame& f : recorded.frames()) {
        std::vector<Batch> batches;
        for (const bench::SinkRenderer::Batch& b : f) {
            // firstSprite is the size before this batch's quads are added: batches of 3 and 2
            // quads start at 0 and 3. An index stays valid when sprites_ reallocates.
            batches.push_back(
                Batch{b.texture, b.blend, static_cast<int>(sprites_.size()), b.quadCount});
            for (int q = 0; q < b.quadCount; ++q) {
                Sprite s;
                for (int i = 0; i < 4; ++i) {
                    const pe::Vertex& v =
                        vertices[static_cast<std::size_t>(b.firstVertex + 4 * q + i)];
                    // Inverts only scale and offset, so b and c must be 0 and a and d nonzero.
                    // With a = 2 and tx = 10, pixel 50 becomes 20, and frame() maps it back to 50.
                    s.x[i] = (v.x - view.tx) / view.a;
                    s.y[i] = (v.y - view.ty) / view.d;
                    s.u[i] = v.u;
                    s.v[i] = v.v;
                    s.color[i] = v.color;
                }
                sprites_.push_back(s);
            }
        }
        frames_.push_back(std::move(batches));
    }
}

// Defined here because unique_ptr needs the complete DataManager, which the header only
// forward-declares.
HandDrawnRun::~HandDrawnRun() = default;

void HandDrawnRun::frame(pe::Renderer& sink) {
    while (nextEvent_ < events_.size() &&
           TouchEvent::isDueAt(events_[nextEvent_].time, runClock_)) {
        if (events_[nextEvent_].down) {
            run_->touchBegan();
        } else {
            run_->touchEnded();
        }
        ++nextEvent_;
    }
    // Advanced after the touches, which are therefore matched against the clock at the start of
    // the frame.
    runClock_ += static_cast<double>(frameTime_);
    float elapsed = 0.0f;
    // A display frame may pass without a simulation step; the quads are submitted either way.
    if (presentation_.beginDisplayFrame(frameTime_, stepRule_, elapsed)) {
        run_->update(elapsed);
    }
    if (frames_.empty()) {
        return;
    }
    const pe::AffineTransform& m = view_;
    for (const Batch& b : frames_[next_]) {
        out_.clear();
        for (int k = 0; k < b.count; ++k) {
            const Sprite& s = sprites_[static_cast<std::size_t>(b.firstSprite + k)];
            for (int i = 0; i < 4; ++i) {
                pe::Vertex v;
                v.x = m.a * s.x[i] + m.c * s.y[i] + m.tx;
                v.y = m.b * s.x[i] + m.d * s.y[i] + m.ty;
                v.color = s.color[i];
                v.u = s.u[i];
                v.v = s.v[i];
                out_.push_back(v);
            }
        }
        sink.drawQuads(b.texture, b.blend, out_.data(), b.count);
    }
    sink.present();
    // Wraps to the first recorded frame after the last, while the simulation keeps going forward.
    next_ = (next_ + 1) % frames_.size();
}

float HandDrawnRun::runnerX() const {
    return run_->getPlayer()->positionX;
}

float HandDrawnRun::scrolled() const {
    return run_->getScrolled();
}

bool HandDrawnRun::touchEnabled() const {
    return run_->getIsTouchEnabled();
}

bool HandDrawnRun::inMovie() const {
    return run_->getIsInMovie();
}
