#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Base/Log.h"

// Collects every platform log message while it exists (keeping them off stderr), then puts
// the previous sink back. The one log capture of all test binaries.
class LogCapture {
  public:
    struct Entry {
        LogPriority priority;
        std::string text;
    };

    LogCapture() {
        previous_ = setLogSink([this](LogPriority priority, std::string_view text) {
            entries_.push_back({priority, std::string(text)});
        });
    }
    ~LogCapture() { setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Entry& e : entries_) {
            out.push_back(e.text);
        }
        return out;
    }
    std::vector<std::string> lines() const { return texts(); }
    bool contains(std::string_view part) const { return count(part) > 0; }
    // Messages containing `part`.
    int count(std::string_view part) const {
        return static_cast<int>(std::count_if(
            entries_.begin(), entries_.end(),
            [part](const Entry& e) { return e.text.find(part) != std::string::npos; }));
    }
    void clear() { entries_.clear(); }

  private:
    LogSink previous_;
    std::vector<Entry> entries_;
};
