#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/AffineTransform.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/ImageFormat.h"
#include "Engine/Scene/Scheduler.h"

namespace pe {

class Renderer;
class RenderQueue;
class Scene;
class TransitionFade;

// Runs the scenes: owns the running scene, the frame update, the event dispatcher and the
// drawing of each frame. Screen geometry uses the fixed-width policy: the design width fills
// the window width and the visible height follows the window's aspect (design units; the
// origin of the visible area is (0, 0)). Process-wide, main thread only.
class Director {
  public:
    static Director& getInstance();

    // The backend to draw with; nullptr draws nothing (the traversal still runs and counts).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    // --- screen geometry ---
    void setDesignResolutionSize(float width, float height);
    Size2D getDesignResolutionSize() const { return design_; }
    // The drawable size of the window in pixels. When the visible size changes with it, the
    // running scene (and one waiting to replace it) is laid out again at once through
    // Node::onVisibleSizeChanged.
    void setFrameSize(int widthPixels, int heightPixels);
    int getFrameWidth() const { return frameWidth_; }
    int getFrameHeight() const { return frameHeight_; }
    Size2D getVisibleSize() const;
    Point2D getVisibleOrigin() const { return Point2D(0, 0); }
    Size2D getWinSize() const { return getVisibleSize(); }
    // Art pixels per design unit (2: art is authored at twice the design size).
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    float getContentScaleFactor() const { return contentScale_; }
    // The design width fills the frame's width (the visible height follows the frame's shape),
    // except on a frame wider than 3:4 (landscape): then the frame shows the 3:4 shape, its
    // height filled, centred between black bars.
    bool isPillarboxed() const;
    // Window pixel (origin top-left, y down) to design units (origin bottom-left, y up).
    Point2D convertToDesign(float pixelX, float pixelY) const;
    // Design units to target pixels for a target of the window's size.
    AffineTransform getViewTransform() const;

    // --- scenes ---
    void runWithScene(std::unique_ptr<Scene> scene);
    // Takes effect after the current frame's update; a fade transition scene fades.
    void replaceScene(std::unique_ptr<Scene> scene);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const;

    // --- frame clock ---
    // Paused: no updates, actions or scheduled calls; the screen still draws.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Stopped: mainLoop does nothing at all (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // The frame interval the platform should aim for, seconds.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Measured frame times above this are taken as one frame interval (a stall: resume,
    // window drag), so one frame never carries seconds of motion.
    static constexpr float kMaxFrameTime = 0.1f;
    float clampFrameTime(float measuredSeconds) const;
    float getDeltaTime() const { return deltaTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    // One frame: update with the measured time (clamped), switch scenes, draw, present.
    void mainLoop(float measuredSeconds);

    // --- still screens ---
    // Nothing on the screen can change before getSecondsUntilWork() has passed unless an
    // event arrives: no scene switch, fade or picture pending, no running action and no call
    // every frame (paused: no update at all). Also true while stopped. The picture drawn last
    // is then still the right one, so the platform may wait for events instead of drawing.
    bool isStill() const;
    // Seconds until the next timed call of a still screen (infinity: none, or paused).
    double getSecondsUntilWork() const;
    // Time that passed while the screen was still, given without the stall clamp: timed calls
    // that fall due in it fire (and a scene switch they ask for takes place); nothing is drawn.
    void advanceStill(float seconds);
    // Runs frames of `frameTime` until `seconds` have passed (tests on the virtual clock).
    void advance(float seconds, float frameTime);
    // Draws the running scene into the screen target (no present).
    void drawScene();

    // Frames whose drawing is the frame before's are neither submitted nor presented: the
    // screen keeps showing that picture (the platform turns this on where presenting
    // nothing keeps the picture; off, every frame is drawn). The platform calls
    // invalidatePicture when the picture on the screen may be lost (an expose, a resize, lost
    // render targets, a picture about to be read back): the next frame is drawn whatever.
    void setRepeatsUnchanged(bool on);
    void invalidatePicture();
    // True when the last frame was not drawn again (see setRepeatsUnchanged).
    bool wasFrameRepeated() const;

    // Renders the running scene off screen at the window's size after the next frame is
    // drawn, saves it to `path` (PNG or JPEG) and then calls back with the outcome and path.
    void captureScene(const std::string& path, ImageFormat format,
                      std::function<void(bool, const std::string&)> callback);
    // Called after each frame is drawn, before present (the platform saves pictures here).
    void setAfterDrawHook(std::function<void()> hook) { afterDraw_ = std::move(hook); }
    // Called at the start of every frame that runs (not while stopped), before the update and
    // also while paused: work other threads handed to the game thread is done here.
    void setBeforeUpdateHook(std::function<void()> hook) { beforeUpdate_ = std::move(hook); }

    // Asks the platform to quit after this frame.
    void end() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    Scheduler& getScheduler() { return scheduler_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }

    // Used by the fade transition when it has run its course.
    void finishTransition();
    // Ends and destroys the running scene and resets the clock (tests, shutdown).
    void reset();

  private:
    // Pixels per design unit, and the left bar's width in pixels (0 unless pillarboxed).
    float viewScale() const;
    float viewOffsetX() const;
    void drawPillarBars(RenderQueue& queue);
    void notifyVisibleSize(const Size2D& before);
    Director();
    void applyNextScene();
    void processCaptures();

    Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderQueue> queue_;
    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> next_;
    Size2D design_{320.0f, 480.0f};
    int frameWidth_ = 640;
    int frameHeight_ = 960;
    float contentScale_ = 2.0f;
    bool paused_ = false;
    bool animating_ = true;
    bool quitRequested_ = false;
    bool repeatsUnchanged_ = false;
    double animationInterval_ = 1.0 / 60.0;
    float deltaTime_ = 0.0f;
    unsigned long totalFrames_ = 0;

    struct Capture {
        std::string path;
        ImageFormat format;
        std::function<void(bool, const std::string&)> callback;
    };
    std::vector<Capture> captures_;
    std::function<void()> afterDraw_;
    std::function<void()> beforeUpdate_;
};

}  // namespace pe
