#pragma once

#include "Classes/VideoAd/VideoAdUtil.h"

// The desktop's default provider: there is no rewarded video, ever. showAdVideo returns false
// at once and no callback follows.
class VideoAdUtil_Desktop : public VideoAdUtil {
  public:
    bool showAdVideo(VideoAdDelegate* delegate) override;
    bool getIsVideoAvailable() override;
};
