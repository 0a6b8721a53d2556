// Where a frame's source and its rasterised picture live:
//   source  <art>/<sheet>/<frame name without .png>.svg
//   picture <frames>/<sheet>/<frame name>
#pragma once

#include <string>

namespace plovantis::assets {

struct FramePaths {
    static std::string svg(const std::string& artDir, const std::string& sheet,
                           const std::string& frame) {
        return artDir + "/" + sheet + "/" + frame.substr(0, frame.size() - 4) + ".svg";
    }
    static std::string png(const std::string& framesDir, const std::string& sheet,
                           const std::string& frame) {
        return framesDir + "/" + sheet + "/" + frame;
    }
};

}  // namespace plovantis::assets
