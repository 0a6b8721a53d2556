// One sound of the manifest: the score it is rendered from and its plausible length.
#pragma once

#include <string>

namespace plovantis::assets {

struct SoundSpec {
    std::string name;   // "SE_Jump.wav", "BGM_Title.mp3": the extension picks the encoding
    std::string score;  // score file in assets/sound
    bool music = false;
    bool loop = false;  // rendered so that the end joins the start without a click
    double minSeconds = 0;
    double maxSeconds = 0;
};

}  // namespace plovantis::assets
