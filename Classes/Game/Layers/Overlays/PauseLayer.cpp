/*
 * Builds the pause window and turns its two buttons and the keys into calls on the delegate. The
 * layer owns the window, the window owns the menu and the menu owns the buttons, whose callbacks
 * point back to the layer. Touches and keys both end in restartTouched() or titleTouched(), which
 * tell the delegate first and then close the layer. Entering and leaving the screen switch the
 * icon advertisement.
 */
#include "Classes/Game/Layers/Overlays/PauseLayer.h"

#include <string>
#include <utility>
#include <vector>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Common/PictureButton.h"
#include "Classes/Native/NativeInterface.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/Sprite.h"

namespace {
// The icon advertisement's modes: hidden, and the pause overlay's.
constexpr std::uint8_t kDimOpacity = 128;
}  // namespace

std::unique_ptr<PauseLayer> PauseLayer::createWithDelegate(PauseDelegate* delegate) {
    std::unique_ptr<PauseLayer> layer(new PauseLayer());
    if (!layer->init(delegate)) {
        return nullptr;
    }
    return layer;
}

bool PauseLayer::init(PauseDelegate* pauseDelegate) {
    if (!ModalLayer::init()) {
        return false;
    }
    // Not owned: it has to outlive this layer or be cleared with setDelegate(nullptr).
    delegate = pauseDelegate;

    // Full screen: it follows the visible size by itself.
    addChild(pe::LayerColor::create(pe::Color4B(0, 0, 0, kDimOpacity)), kDimTag, kDimTag);

    auto frame = pe::Sprite::createWithSpriteFrameName("pause_frame.png");
    // Read before the sprite is moved into the layer, because the menu is centred with it further
    // down.
    const Size2D s = frame->getContentSize();
    pe::Sprite* window = addChild(std::move(frame), kFrameTag, kFrameTag);

    const std::string suffix = CommonFunction::getLanguageSuffix();
    auto restart = PictureButton::create("pause_game_" + suffix + ".png",
                                         [this](pe::MenuItem* sender) { restartTouched(sender); });
    auto title = PictureButton::create("pause_title_" + suffix + ".png",
                                       [this](pe::MenuItem* sender) { titleTouched(sender); });
    // Half a button's height between the two; a button 60 high gives a gap of 30. Taken while
    // `restart` still holds the button, as addItem() moves it away.
    const float gap = restart->getContentSize().height / 2.0f;

    auto menu = pe::Menu::create();
    // The menu takes ownership, and the returned plain pointers serve the focus handling.
    pe::MenuItem* restartItem =
        menu->addItem(std::move(restart), kRestartButtonTag, kRestartButtonTag);
    pe::MenuItem* titleItem = menu->addItem(std::move(title), kTitleButtonTag, kTitleButtonTag);
    // Index 0 makes restart the default, which the pause and back keys rely on in onKeyPressed().
    focus_.setButtons({restartItem, titleItem}, 0);
    menu->alignItemsVerticallyWithPadding(gap);
    // Half the frame's size, since the menu is a child of the window and not of the layer; it
    // moves with the window when layout() runs again.
    menu->setPosition(s.width / 2.0f, s.height / 2.0f);
    window->addChild(std::move(menu), kMenuTag, kMenuTag);
    layout();
    return true;
}

void PauseLayer::layout() {
    if (pe::Node* frame = getChildByTag(kFrameTag)) {
        // Its bottom edge kBottomMargin above the screen's bottom.
        frame->setPosition(winCenter.x, frame->getContentSize().height / 2.0f + kBottomMargin);
    }
}

void PauseLayer::onEnter() {
    ModalLayer::onEnter();
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdPause);
}

void PauseLayer::onExit() {
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdHidden);
    ModalLayer::onExit();
}

void PauseLayer::onKeyPressed(pe::KeyCode key) {
    if (KeyRoles::isPause(key) || KeyRoles::isBack(key)) {
        // Goes through the button rather than calling restartTouched() directly, so a key press is
        // dropped when the button cannot be pressed.
        if (pe::MenuItem* restart = focus_.getDefault(); MenuFocus::canPress(restart)) {
            restart->activate();
        }
        // Pause and back keys end here even when nothing was pressed, so they never reach the
        // focus handling.
        return;
    }
    focus_.handleKey(key);
}

void PauseLayer::restartTouched(pe::MenuItem*) {
    if (delegate != nullptr) {
        delegate->restartTouched();
    }
    // Closing comes last, after the delegate has been told, and happens without a delegate too.
    menuCloseCallBack();
}

void PauseLayer::titleTouched(pe::MenuItem*) {
    if (delegate != nullptr) {
        delegate->titleTouched();
    }
    menuCloseCallBack();
}
