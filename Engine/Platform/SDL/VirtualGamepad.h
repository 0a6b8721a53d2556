#pragma once

#include <SDL.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pe {

// A game controller that plays a script, for trying the controller path in a real window
// without a pad: SDL's virtual joystick (SDL_JoystickAttachVirtualEx, a game controller with
// every standard button), driven from a thread on the wall clock, so SDL reports it and its
// buttons to the program exactly as it reports a pad that is plugged in and pressed.
//
// Script lines, times in seconds since play() in increasing order, # comments and blank lines
// ignored:
//   <seconds> plug                 the pad is connected
//   <seconds> unplug               and disconnected
//   <seconds> down|up|press <button>   press: down, and up 0.1 s later
// Buttons: a b start back up down left right.
class VirtualGamepad {
  public:
    // Reads the script and starts playing it; nullptr with `error` set ("line N: ...") when the
    // script does not read.
    static std::unique_ptr<VirtualGamepad> play(const std::string& scriptPath, std::string& error);
    // Stops the script and pulls the pad out (if it is in).
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    struct Step {
        double seconds = 0.0;
        enum class Kind { Plug, Unplug, Down, Up } kind = Kind::Plug;
        int button = -1;  // SDL_GameControllerButton for Down and Up
    };
    // The steps of a script text (press becomes down and up); false with `error` set.
    static bool parse(const std::string& text, std::vector<Step>& steps, std::string& error);

  private:
    VirtualGamepad() = default;
    void run();
    void apply(const Step& step);

    std::vector<Step> steps_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

}  // namespace pe
