// One note of a rendered score: when it starts and how long the key is held, in seconds.
#pragma once

namespace plovantis::assets {

struct Note {
    double start = 0;
    double held = 0;       // gate time; the release follows it
    double frequency = 0;  // Hz
    double velocity = 1;   // 0..1
    int instrument = 0;    // index into Score::instruments()
};

}  // namespace plovantis::assets
