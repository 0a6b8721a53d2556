#pragma once

#include <memory>

#include "Classes/Common/ModalLayer.h"
#include "Classes/Common/SheetHold.h"
#include "Classes/Scenes/LoadingProgress.h"

class LoadingDelegate;

// The overlay between choosing a stage and the run on a Japanese-language device: a count to
// 100 percent with three short pauses and looping tip pictures, then a start button that
// calls the delegate's startGame() and removes the overlay. The bottom 320 units are left to
// the platform's advertisement. It holds the loading sheet from construction to destruction.
// The count runs to its end even when the percentage label is missing.
class LoadingLayer : public ModalLayer {
  public:
    // Children, z-order = tag.
    enum Tag : int { kShadeTag = 0, kMenuTag = 1, kTipTag = 2, kLabelTag = 3 };
    enum ItemTag : int { kStartItemTag = 1 };
    static constexpr const char* kSheet = "loading_gameimage.plist";
    static constexpr const char* kTexture = "loading_gameimage.png";
    static constexpr float kStepSeconds = 1.0f / 90.0f;  // the count's schedule
    static constexpr float kEndDelay = 0.25f;            // from 100 % to the start button
    static constexpr float kTipSeconds = 0.5f;           // per tip picture
    static constexpr float kAdBand = 320.0f;             // 10 + 50 + 250 + 10
    static constexpr float kLabelScale = 0.5f;

    // delegate may be nullptr (the button then only closes the overlay).
    static std::unique_ptr<LoadingLayer> createWithDelegate(LoadingDelegate* delegate);

    // One step of the count (scheduled every 1/90 s with the time since the last step).
    void updateProgress(float dt);
    // The start button appears; the tips and the percentage go.
    void endUpdateProgress();
    void startTouched();

    float getProgress() const { return progress.getProgress(); }
    const LoadingProgress::DelayTimes& getDelayTimes() const { return progress.getDelayTimes(); }
    bool getIsStartShown() const { return startShown; }

  protected:
    LoadingLayer();
    bool initWithDelegate(LoadingDelegate* delegate);
    void layout() override;
    void setBG();
    void setParts();
    void setDelayTimes();
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    // Return (or a controller's A) presses the start button once it shows.
    void onKeyPressed(pe::KeyCode key) override;

  private:
    LoadingDelegate* delegate = nullptr;
    LoadingProgress progress;
    int shownPercent = -1;
    bool startShown = false;
    bool started = false;
    // Last, so the sheet goes before the other members and before the base drops the children.
    SheetHold sheet_{kSheet, kTexture};
};
