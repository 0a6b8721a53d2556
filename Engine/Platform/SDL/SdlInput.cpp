/*
 * Turns SDL mouse, finger, keyboard and game controller events into touches and key presses, sent
 * through the Director's event dispatcher. handle() is the entry point and passes each event to
 * the helper for its kind. The mouse and the fingers share a fixed table of slots whose index is
 * the touch id; a press takes a slot and a release or cancel frees it. Each open controller keeps
 * a bit mask of its held buttons, so repeated reports are dropped and cancelAll() can let go of
 * what is still down.
 */
#include "Engine/Platform/SDL/SdlInput.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Base/Log.h"
#include "Engine/Platform/SDL/VirtualGamepad.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Touch.h"

namespace pe {

// Controllers are optional: when their subsystem does not start, controllers_ stays false,
// padAdded ignores devices, and mouse, touch and keyboard still work. A virtual gamepad script
// that cannot be played is only logged.
SdlInput::SdlInput(SDL_Window* window) : window_(window) {
    slots_.fill(kFree);
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) {
        platformLog("SdlInput: no game controllers: %s", SDL_GetError());
        return;
    }
    if (const char* script = std::getenv("PLOVANTIS_VIRTUAL_GAMEPAD");
        script != nullptr && *script != '\0') {
        std::string error;
        scripted_ = VirtualGamepad::play(script, error);
        if (!scripted_) {
            platformLogError("SdlInput: PLOVANTIS_VIRTUAL_GAMEPAD %s: %s", script, error.c_str());
        }
    }
}

SdlInput::~SdlInput() {
    // Controller handles have to be closed while the subsystem is still up, so quitting it comes
    // last, and only if the constructor started it.
    scripted_.reset();
    for (Pad& pad : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    if (controllers_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// The D-pad gives the same codes as the arrow keys, so listeners handle both alike. Other marks a
// button without a meaning here, which padButton drops.
KeyCode SdlInput::keyCodeOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GamepadB;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::Right;
        default:
            return KeyCode::Other;
    }
}

void SdlInput::padAdded(int deviceIndex) {
    if (!controllers_) {
        return;
    }
    // A device index can shift as devices come and go; the instance id stays with the device while
    // it is connected, and later events carry it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads_) {
        if (pad.id == id) {
            return;  // already open (reported at start and again)
        }
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        platformLog("SdlInput: controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    platformLog("SdlInput: controller \"%s\" connected", name != nullptr ? name : "?");
    pads_.push_back(Pad{controller, id, 0});
}

void SdlInput::padRemoved(SDL_JoystickID id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (it->id == id) {
            // SDL has sent the releases of its held buttons before this report.
            SDL_GameControllerClose(it->controller);
            // Erasing invalidates the iterator, so the loop must end here; padAdded keeps ids
            // unique, so no second match is missed.
            pads_.erase(it);
            platformLog("SdlInput: controller %d disconnected", static_cast<int>(id));
            return;
        }
    }
}

void SdlInput::padButton(SDL_JoystickID id, int button, bool down) {
    const KeyCode key = keyCodeOfButton(button);
    // The range check keeps the shift below inside the 32-bit mask, and unmapped buttons never set
    // a bit in it.
    if (key == KeyCode::Other || button < 0 || button >= 32) {
        return;
    }
    for (Pad& pad : pads_) {
        if (pad.id != id) {
            continue;
        }
        const std::uint32_t bit = 1u << static_cast<unsigned>(button);
        // Button 1 has bit 2: with held 0 a press passes and makes held 2, and a second press then
        // matches the mask and is dropped.
        if (down == ((pad.held & bit) != 0)) {
            return;  // no change (a release after the focus loss already let it go)
        }
        pad.held = down ? pad.held | bit : pad.held & ~bit;
        Director::getInstance().getEventDispatcher().dispatchKey(key, down);
        return;
    }
}

// Sends a release for each button still held and clears its bit first, so SDL's own release,
// arriving later, is seen as no change by padButton.
void SdlInput::releaseHeld(Pad& pad) {
    for (int button = 0; button < 32 && pad.held != 0; ++button) {
        const std::uint32_t bit = 1u << static_cast<unsigned>(button);
        if ((pad.held & bit) != 0) {
            pad.held &= ~bit;
            Director::getInstance().getEventDispatcher().dispatchKey(keyCodeOfButton(button),
                                                                     false);
        }
    }
}

KeyCode SdlInput::keyCodeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
            return KeyCode::Enter;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::Other;
    }
}

// Looks for the source in the whole table before taking a free slot, so one pointer never holds
// two. Returns -1 for an unknown source without `create`, or when the table is full; callers then
// drop the event, so a finger that found no slot stays ignored until it is pressed again.
int SdlInput::slotFor(std::int64_t source, bool create) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == source) {
            return static_cast<int>(i);
        }
    }
    if (!create) {
        return -1;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == kFree) {
            slots_[i] = source;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// `phase` is the numeric TouchPhase: handle() passes 0 for a press, 1 for a move and 2 for a
// release. `id` must be a valid slot index, as it also picks the stored position.
void SdlInput::sendTouch(int phase, int id, float pixelX, float pixelY) {
    Director& d = Director::getInstance();
    Touch t;
    t.id = id;
    t.location = d.convertToDesign(pixelX, pixelY);
    // Two floats per touch, x then y: id 3 uses entries 6 and 7.
    const auto slot = static_cast<std::size_t>(id) * 2;
    t.previousLocation =
        phase == 0 ? t.location : Point2D(lastPositions_[slot], lastPositions_[slot + 1]);
    t.startLocation = t.previousLocation;
    // Stored only after previousLocation was read, else both locations would be equal on a move.
    lastPositions_[slot] = t.location.x;
    lastPositions_[slot + 1] = t.location.y;
    d.getEventDispatcher().dispatchTouches(static_cast<TouchPhase>(phase), {t});
}

// Ends all input in progress: held controller buttons are released and active touches are sent as
// Cancelled.
void SdlInput::cancelAll() {
    for (Pad& pad : pads_) {
        releaseHeld(pad);
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == kFree) {
            continue;
        }
        // Freed before the dispatch; later moves or the release of this pointer find no slot and
        // are dropped.
        slots_[i] = kFree;
        const int id = static_cast<int>(i);
        Director& d = Director::getInstance();
        Touch t;
        t.id = id;
        // No event supplies a position here, so the last one sent is used; it is already in design
        // coordinates and needs no conversion.
        t.location = t.previousLocation = t.startLocation =
            Point2D(lastPositions_[i * 2], lastPositions_[i * 2 + 1]);
        d.getEventDispatcher().dispatchTouches(TouchPhase::Cancelled, {t});
    }
}

bool SdlInput::handle(const SDL_Event& e) {
    Director& d = Director::getInstance();
    // The size of 1 avoids a division by zero when there is no window.
    int winW = 1;
    int winH = 1;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &winW, &winH);
    }
    // Mouse positions come in window units, which can differ from frame pixels: a 480 wide window
    // with a 960 wide frame gives sx 2, so x 100 becomes 200.
    const float sx = static_cast<float>(d.getFrameWidth()) / static_cast<float>(winW);
    const float sy = static_cast<float>(d.getFrameHeight()) / static_cast<float>(winH);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                          : e.button.which == SDL_TOUCH_MOUSEID) {
                return true;  // the finger events carry these
            }
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) {
                return true;
            }
            const float x = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x);
            const float y = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y);
            // Only a press may take a slot, so moving the mouse with no button down finds none and
            // sends nothing.
            const int id = slotFor(kMouse, down);
            if (id < 0) {
                return true;
            }
            if (e.type == SDL_MOUSEMOTION) {
                sendTouch(1, id, x * sx, y * sy);
            } else if (down) {
                sendTouch(0, id, x * sx, y * sy);
            } else {
                // The slot is free before listeners run; `id` still selects the stored position
                // for this last touch.
                slots_[static_cast<std::size_t>(id)] = kFree;
                sendTouch(2, id, x * sx, y * sy);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = slotFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) {
                return true;
            }
            // SDL gives finger positions as fractions of the window, so they scale by the frame
            // size and not by sx and sy: 0.5 of 960 is 480.
            const float x = e.tfinger.x * static_cast<float>(d.getFrameWidth());
            const float y = e.tfinger.y * static_cast<float>(d.getFrameHeight());
            if (e.type == SDL_FINGERUP) {
                slots_[static_cast<std::size_t>(id)] = kFree;
            }
            sendTouch(e.type == SDL_FINGERDOWN ? 0 : (e.type == SDL_FINGERMOTION ? 1 : 2), id, x,
                      y);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is swallowed, so a held key gives one press. Unlike controller buttons,
            // unmapped keys are still dispatched, as Other.
            if (e.key.repeat == 0) {
                d.getEventDispatcher().dispatchKey(keyCodeOf(e.key.keysym.sym),
                                                   e.type == SDL_KEYDOWN);
            }
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; in the removal and button events it is the
            // instance id.
            padAdded(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            // Tells the caller that the event was not an input event handled here.
            return false;
    }
}

}  // namespace pe
