#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/VideoAd/VideoAdDelegate.h"

// Records the callbacks it gets ("available", "succeeded", "closed"), optionally running a
// reaction after each (a screen clearing the delegate, for example).
class RecordingVideoAdDelegate : public VideoAdDelegate {
  public:
    explicit RecordingVideoAdDelegate(std::vector<std::string>* log = nullptr)
        : log_(log != nullptr ? log : &own_) {}

    void onReportVideoAdAvailable() override { add("available"); }
    void showVideoAdCallbackDidFinishVideoSucceeded() override { add("succeeded"); }
    void onReportVideoAdClosed() override { add("closed"); }

    const std::vector<std::string>& calls() const { return *log_; }
    std::function<void(const std::string&)> onCall;

  private:
    void add(const std::string& what) {
        log_->push_back(what);
        if (onCall) {
            onCall(what);
        }
    }
    std::vector<std::string> own_;
    std::vector<std::string>* log_;
};
