/*
 * Drives the game one frame at a time: mainLoop runs the scheduler, switches scenes, draws the
 * running scene through a RenderQueue, serves picture requests and presents. A requested scene
 * waits in next_ until applyNextScene, so code running inside a scene can ask for its replacement
 * during the update. A fade becomes the running scene itself and holds the outgoing and incoming
 * scenes until finishTransition takes them out. Screen geometry derives from the frame size and
 * the design width through viewScale, so drawing, touch conversion and the visible size agree.
 */
#include "Engine/Scene/Director.h"

#include <limits>

#include "Engine/Base/Log.h"
#include "Engine/Scene/DeferredRelease.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Renderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TransitionFade.h"
#include "Engine/Scene/Vertex.h"

namespace pe {

Director& Director::getInstance() {
    static Director director;
    return director;
}

// The queue exists from the start, without a renderer, so the other methods use it without a null
// check.
Director::Director() : queue_(std::make_unique<RenderQueue>(nullptr)) {}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    // A queue is tied to its renderer, so a new one is built and the repeat setting has to be
    // handed over again. A renderer that reports no size leaves the frame size as it was.
    queue_ = std::make_unique<RenderQueue>(renderer);
    queue_->setRepeatsUnchanged(repeatsUnchanged_);
    if (renderer_ != nullptr) {
        int w = 0;
        int h = 0;
        renderer_->getOutputSize(w, h);
        if (w > 0 && h > 0) {
            setFrameSize(w, h);
        }
    }
}

void Director::setDesignResolutionSize(float width, float height) {
    // Taken before the change, since getVisibleSize computes from design_. The width must not be
    // zero, because viewScale divides by it. The visible height comes from the frame, not from the
    // height given here.
    const Size2D before = getVisibleSize();
    design_ = Size2D(width, height);
    notifyVisibleSize(before);
}

void Director::setFrameSize(int widthPixels, int heightPixels) {
    if (widthPixels > 0 && heightPixels > 0) {
        const Size2D before = getVisibleSize();
        frameWidth_ = widthPixels;
        frameHeight_ = heightPixels;
        // Needed even when the layout stands: going from 640 x 960 to 1280 x 1920 keeps 320 x 480
        // units visible, but the last picture has the wrong pixel size.
        queue_->invalidate();
        notifyVisibleSize(before);
    }
}

void Director::notifyVisibleSize(const Size2D& before) {
    const Size2D visible = getVisibleSize();
    if (visible == before) {
        return;  // a frame of another pixel size with the same shape: the layout stands
    }
    // A layout may replace a child: removed nodes live until the notification has ended.
    DeferredRelease::Scope scope;
    for (Scene* scene : {running_.get(), next_.get()}) {
        if (scene != nullptr) {
            scene->onVisibleSizeChanged(visible);
        }
    }
}

namespace {
// The widest shape the screens are laid out for (a 3:4 tablet: 320 x 426.7 design units).
constexpr float kWidestShape = 3.0f / 4.0f;
}  // namespace

bool Director::isPillarboxed() const {
    // Wider than that (a landscape window, a desktop screen in fullscreen): the height fits
    // the widest shape's visible height instead, centred, with black bars beside it. Phones,
    // tablets and the portrait window are never wider, so there the design width fills the
    // width and the visible height follows the frame.
    return static_cast<float>(frameWidth_) > kWidestShape * static_cast<float>(frameHeight_);
}

// With a design width of 320, a 640 x 960 frame gives 640 / 320 = 2. A 1920 x 1080 frame is
// pillarboxed: 1080 * 0.75 / 320 = 2.53125, which leaves (1920 - 810) / 2 = 555 pixels for each
// bar.
float Director::viewScale() const {
    return isPillarboxed() ? static_cast<float>(frameHeight_) * kWidestShape / design_.width
                           : static_cast<float>(frameWidth_) / design_.width;
}

float Director::viewOffsetX() const {
    return isPillarboxed() ? (static_cast<float>(frameWidth_) - design_.width * viewScale()) / 2.0f
                           : 0.0f;
}

Size2D Director::getVisibleSize() const {
    return Size2D(design_.width, static_cast<float>(frameHeight_) / viewScale());
}

// The inverse of getViewTransform, so the two must change together. A pixel over the left bar
// gives a negative x, and one over the right bar an x beyond the design width.
Point2D Director::convertToDesign(float pixelX, float pixelY) const {
    const float s = viewScale();
    return Point2D((pixelX - viewOffsetX()) / s, (static_cast<float>(frameHeight_) - pixelY) / s);
}

AffineTransform Director::getViewTransform() const {
    const float s = viewScale();
    AffineTransform view;
    view.a = s;
    view.d = -s;
    view.tx = viewOffsetX();
    view.ty = static_cast<float>(frameHeight_);
    return view;
}

void Director::setRepeatsUnchanged(bool on) {
    repeatsUnchanged_ = on;
    queue_->setRepeatsUnchanged(on);
}

void Director::invalidatePicture() {
    queue_->invalidate();
}

bool Director::wasFrameRepeated() const {
    return queue_->wasRepeated();
}

void Director::drawPillarBars(RenderQueue& queue) {
    const float bar = viewOffsetX();
    if (renderer_ == nullptr || bar <= 0.0f) {
        return;
    }
    // What the scene draws beside the design width (the course ahead of the view, wide
    // backgrounds) is covered: the bars stay black.
    const float w = static_cast<float>(frameWidth_);
    const float h = static_cast<float>(frameHeight_);
    const Color4B black(0, 0, 0, 255);
    Vertex bars[8];
    // In target pixels: a 1920 x 1080 frame has its bars at 0 to 555 and 1365 to 1920.
    const float lefts[2] = {0.0f, w - bar};
    for (int i = 0; i < 2; ++i) {
        const float x0 = lefts[i];
        const float x1 = x0 + bar;
        bars[i * 4 + 0] = Vertex{x0, 0.0f, black, 0.0f, 0.0f};
        bars[i * 4 + 1] = Vertex{x0, h, black, 0.0f, 0.0f};
        bars[i * 4 + 2] = Vertex{x1, 0.0f, black, 0.0f, 0.0f};
        bars[i * 4 + 3] = Vertex{x1, h, black, 0.0f, 0.0f};
    }
    queue.addPixelQuads(nullptr, BlendMode::Alpha, bars, 2);
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (running_) {
        platformLogError("Director::runWithScene: a scene is already running; replacing it");
    }
    next_ = std::move(scene);
    DeferredRelease::Scope scope;
    applyNextScene();
}

// A second request before the switch destroys the first scene, which was never entered. Null is
// ignored and leaves an earlier request in place.
void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (scene) {
        next_ = std::move(scene);
    }
}

bool Director::isInTransition() const {
    return running_ && running_->isTransition();
}

void Director::applyNextScene() {
    // A scene requested during a fade stays in next_ until the fade has finished and a later call
    // gets here.
    if (!next_ || isInTransition()) {
        return;
    }
    std::unique_ptr<Scene> next = std::move(next_);
    if (next->isTransition()) {
        auto* fade = static_cast<TransitionFade*>(next.get());
        // The outgoing scene is handed over before running_ is overwritten and before onEnter, so
        // the fade already holds it when it starts. Events stay off until finishTransition turns
        // them on again.
        fade->setOutgoing(std::move(running_));
        running_ = std::move(next);
        dispatcher_.setEnabled(false);
        running_->onEnter();
        return;
    }
    std::unique_ptr<Scene> old = std::move(running_);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    running_ = std::move(next);
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    // Given up last and through the pool, so the old scene outlives the new one's entry and the
    // rest of the step.
    DeferredRelease::release(std::move(old));
}

void Director::finishTransition() {
    if (!isInTransition()) {
        return;
    }
    auto* fade = static_cast<TransitionFade*>(running_.get());
    // Both scenes leave the fade before its own exit and cleanup. The incoming scene becomes the
    // running one without an onEnter here; it is only told that the transition has finished, by
    // which time events are on again.
    std::unique_ptr<Scene> out = fade->takeOutgoing();
    std::unique_ptr<Scene> in = fade->takeIncoming();
    if (out) {
        out->onExit();
        out->cleanup();
    }
    std::unique_ptr<Scene> transition = std::move(running_);
    transition->onExit();
    transition->cleanup();
    running_ = std::move(in);
    dispatcher_.setEnabled(true);
    if (running_) {
        running_->onEnterTransitionDidFinish();
    }
    DeferredRelease::release(std::move(out));
    DeferredRelease::release(std::move(transition));
}

float Director::clampFrameTime(float measured) const {
    // Written as a negation so that NaN gives 0 too, like a negative time. Above the limit, 0.5 s
    // becomes one interval (1/60 s by default), while exactly 0.1 s passes unchanged.
    if (!(measured >= 0.0f)) {
        return 0.0f;
    }
    if (measured > kMaxFrameTime) {
        return static_cast<float>(animationInterval_);
    }
    return measured;
}

void Director::mainLoop(float measuredSeconds) {
    if (!animating_) {
        return;
    }
    DeferredRelease::Scope scope;
    deltaTime_ = clampFrameTime(measuredSeconds);
    if (beforeUpdate_) {
        beforeUpdate_();
    }
    if (!paused_) {
        scheduler_.update(deltaTime_);
    }
    // After the update and before drawing, so a scene requested during the update already appears
    // in this frame.
    applyNextScene();
    drawScene();
    if (afterDraw_) {
        afterDraw_();
    }
    processCaptures();
    if (renderer_ != nullptr && !queue_->wasRepeated()) {
        renderer_->present();
    }
    ++totalFrames_;
    // After the frame is out: a sheet decoded meanwhile is uploaded between two frames.
    SpriteFrameCache::getInstance().loadPreloadedSheet();
}

bool Director::isStill() const {
    if (!animating_) {
        return true;
    }
    // Tested before paused_, because a switch, a fade or a picture request needs frames even while
    // updates are paused.
    if (!running_ || next_ || !captures_.empty() || isInTransition()) {
        return false;
    }
    return paused_ || scheduler_.getSecondsUntilWork() > 0.0;
}

double Director::getSecondsUntilWork() const {
    return paused_ ? std::numeric_limits<double>::infinity() : scheduler_.getSecondsUntilWork();
}

// Five seconds of waiting reach the scheduler as five seconds, and deltaTime_ keeps the value of
// the last real frame.
void Director::advanceStill(float seconds) {
    if (!animating_ || !(seconds > 0.0f)) {
        return;
    }
    DeferredRelease::Scope scope;
    if (!paused_) {
        scheduler_.update(seconds);
    }
    applyNextScene();
}

void Director::advance(float seconds, float frameTime) {
    double done = 0.0;
    // The small tolerance absorbs float rounding: three frames of 0.1f add up to slightly less
    // than 0.3f, and without it a fourth would run. frameTime must be positive, or the loop never
    // ends.
    while (done + 1e-6 < seconds) {
        mainLoop(frameTime);
        done += frameTime;
    }
}

void Director::drawScene() {
    queue_->begin(nullptr, frameWidth_, frameHeight_, getViewTransform());
    if (renderer_ != nullptr) {
        queue_->clear(Color4B(0, 0, 0, 255));
    }
    if (running_) {
        running_->visit(*queue_, AffineTransform(), false, Rgb8(), 255);
    }
    drawPillarBars(*queue_);
    queue_->end();
}

void Director::captureScene(const std::string& path, ImageFormat format,
                            std::function<void(bool, const std::string&)> callback) {
    captures_.push_back(Capture{path, format, std::move(callback)});
}

void Director::processCaptures() {
    if (captures_.empty()) {
        return;
    }
    std::vector<Capture> pending;
    // Swapped out first, so a callback may request another picture: it joins captures_ and is
    // served by the next frame instead of growing the list being walked.
    pending.swap(captures_);
    for (Capture& c : pending) {
        bool ok = false;
        if (renderer_ != nullptr) {
            if (auto target = renderer_->createRenderTarget(frameWidth_, frameHeight_)) {
                // A queue of its own keeps this pass out of the screen queue, whose record of the
                // last frame decides whether the next one is a repeat.
                RenderQueue offscreen(renderer_);
                renderer_->setRenderTarget(target->handle);
                renderer_->clear(Color4B(0, 0, 0, 255));
                offscreen.begin(target->handle, frameWidth_, frameHeight_, getViewTransform());
                if (running_) {
                    running_->visit(offscreen, AffineTransform(), false, Rgb8(), 255);
                }
                drawPillarBars(offscreen);  // the picture as the screen shows it
                offscreen.end();
                ok = renderer_->saveTarget(target->handle, c.path, c.format);
                renderer_->setRenderTarget(nullptr);
                renderer_->destroyTexture(target->handle);
            }
        }
        if (!ok) {
            platformLogError("Director: could not save the picture %s", c.path.c_str());
        }
        if (c.callback) {
            c.callback(ok, c.path);
        }
    }
}

void Director::reset() {
    DeferredRelease::Scope scope;
    // A waiting scene was never entered, so it is destroyed without exit calls. Frame size, design
    // size, renderer and hooks survive a reset.
    next_.reset();
    if (running_) {
        std::unique_ptr<Scene> old = std::move(running_);
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        DeferredRelease::release(std::move(old));
    }
    captures_.clear();
    paused_ = false;
    animating_ = true;
    quitRequested_ = false;
    dispatcher_.setEnabled(true);
    totalFrames_ = 0;
}

}  // namespace pe
