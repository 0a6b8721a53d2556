#pragma once

#include <memory>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Touch.h"

// A full-screen layer that blocks the screen under it: while it is shown, a single-touch
// listener swallows every touch and hands the began phase to onTouchBegan, and a keyboard
// listener swallows every key (and game controller button) and hands presses to onKeyPressed,
// so nothing below reacts. Base of every popup and overlay. winSize and winCenter follow the
// visible size; when it changes, layout() places the children again.
class ModalLayer : public pe::Layer {
  public:
    // Removes the layer from its parent, with clean-up.
    virtual void menuCloseCallBack();

    const Size2D& getWinSize() const { return winSize; }
    const Point2D& getWinCenter() const { return winCenter; }

  protected:
    // Records the visible size and its centre.
    virtual bool init();
    // Places the children for winSize and winCenter: the one rule of where they go, called
    // by a subclass's init once its children exist and again whenever the visible size
    // changes. The base places nothing.
    virtual void layout() {}
    void onVisibleSizeChanged(const Size2D& visible) override;
    void onEnter() override;
    void onExit() override;
    // The began phase of every touch while shown; the base takes it and does nothing more.
    virtual bool onTouchBegan(const pe::Touch& touch);
    // Every key pressed while shown; the base does nothing with it.
    virtual void onKeyPressed(pe::KeyCode key);

    Size2D winSize;
    Point2D winCenter;

  private:
    pe::EventListener* listener_ = nullptr;
    pe::EventListener* keyListener_ = nullptr;
};
