/*
 * Turns a script into a list of steps sorted by time and plays them from a thread of its own onto
 * an SDL virtual joystick. play parses the whole text before it starts the thread, so the steps no
 * longer change once run walks through them. run sleeps until each step is due and hands it to
 * apply; the destructor wakes it through the stop flag, joins it and then calls apply itself. The
 * joystick fields carry no lock: the thread uses them until the join, the destructor after it.
 */
#include "Engine/Platform/SDL/VirtualGamepad.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Engine/Base/Log.h"

namespace pe {
namespace {

constexpr double kPressSeconds = 0.1;

const std::map<std::string, int>& buttons() {
    static const std::map<std::string, int> names = {
        {"a", SDL_CONTROLLER_BUTTON_A},
        {"b", SDL_CONTROLLER_BUTTON_B},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"back", SDL_CONTROLLER_BUTTON_BACK},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    return names;
}

}  // namespace

bool VirtualGamepad::parse(const std::string& text, std::vector<Step>& steps, std::string& error) {
    steps.clear();
    std::istringstream lines(text);
    std::string line;
    // Starting from zero makes a negative time on the first line fail the order check.
    double last = 0.0;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string time;
        if (!(words >> time) || time[0] == '#') {
            continue;
        }
        char* end = nullptr;
        const double seconds = std::strtod(time.c_str(), &end);
        std::string what;
        std::string button;
        words >> what >> button;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        // strtod stops at the first character it cannot use, so "1.5x" leaves end on the x and is
        // refused. A time equal to the line above passes.
        if (end == time.c_str() || *end != '\0' || seconds < last) {
            return fail("a time in seconds, not before the line above, comes first");
        }
        last = seconds;
        // Tested before the button lookup, as these two lines carry no button.
        if (what == "plug" || what == "unplug") {
            steps.push_back(Step{seconds, what == "plug" ? Step::Kind::Plug : Step::Kind::Unplug});
            continue;
        }
        const auto found = buttons().find(button);
        if ((what != "down" && what != "up" && what != "press") || found == buttons().end()) {
            return fail(
                "wants plug, unplug, or down|up|press and a button "
                "(a b start back up down left right)");
        }
        if (what == "press") {
            steps.push_back(Step{seconds, Step::Kind::Down, found->second});
            // This release may belong after later lines: a press at 1.0 is let go at 1.1, while
            // the next line may say 1.05.
            steps.push_back(Step{seconds + kPressSeconds, Step::Kind::Up, found->second});
        } else {
            steps.push_back(
                Step{seconds, what == "down" ? Step::Kind::Down : Step::Kind::Up, found->second});
        }
    }
    // Puts the releases of presses in their place, since run waits for the steps in list order and
    // an early one behind a late one would be held up. The sort is stable so that steps of the
    // same time keep their script order.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.seconds < b.seconds; });
    return true;
}

std::unique_ptr<VirtualGamepad> VirtualGamepad::play(const std::string& scriptPath,
                                                     std::string& error) {
    std::ifstream in(scriptPath);
    if (!in) {
        error = "cannot be read";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<VirtualGamepad> pad(new VirtualGamepad());
    if (!parse(text.str(), pad->steps_, error)) {
        return nullptr;
    }
    // Started last, so a script that does not parse destroys a pad without a thread, which is why
    // the destructor asks joinable. The thread keeps a bare pointer, valid because the destructor
    // joins it before the members go.
    pad->thread_ = std::thread([p = pad.get()] { p->run(); });
    return pad;
}

VirtualGamepad::~VirtualGamepad() {
    {
        // The flag changes under the mutex so that run cannot miss the wake-up between testing it
        // and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    apply(Step{0.0, Step::Kind::Unplug});
}

void VirtualGamepad::run() {
    // Due times all count from this one moment, so a slow step does not push back the later ones;
    // a step already late is played at once.
    const auto start = std::chrono::steady_clock::now();
    for (const Step& step : steps_) {
        const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(step.seconds));
        std::unique_lock<std::mutex> lock(mutex_);
        // True means stopping; reaching the due time gives false and the step is played.
        if (wake_.wait_until(lock, due, [this] { return stopping_; })) {
            return;
        }
        lock.unlock();
        apply(step);
    }
}

void VirtualGamepad::apply(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Plug: {
            if (joystick_ != nullptr) {
                return;
            }
            SDL_VirtualJoystickDesc desc{};
            desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            desc.name = "Plovantis virtual pad";
            const int index = SDL_JoystickAttachVirtualEx(&desc);
            joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
            if (joystick_ == nullptr) {
                platformLogError("VirtualGamepad: no virtual pad: %s", SDL_GetError());
                return;
            }
            // Kept for the unplug: device indexes shift as pads come and go, while the instance id
            // still names this pad.
            id_ = SDL_JoystickInstanceID(joystick_);
            platformLog("VirtualGamepad: plugged in at %.2f s", step.seconds);
            return;
        }
        case Step::Kind::Unplug:
            if (joystick_ == nullptr) {
                return;
            }
            SDL_JoystickClose(joystick_);
            // Cleared so that a later plug step can attach a new pad.
            joystick_ = nullptr;
            // Detaching wants the current device index, so it is looked up again by instance id.
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
                    SDL_JoystickDetachVirtual(i);
                    break;
                }
            }
            platformLog("VirtualGamepad: pulled out");
            return;
        case Step::Kind::Down:
        case Step::Kind::Up:
            // A button step while no pad is in is dropped.
            if (joystick_ != nullptr) {
                SDL_JoystickSetVirtualButton(joystick_, step.button,
                                             step.kind == Step::Kind::Down ? 1 : 0);
            }
            return;
    }
}

}  // namespace pe
