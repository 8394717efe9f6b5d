// Collects the log lines written while it lives (and restores stderr afterwards).
#pragma once

#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <vector>

// Redirects the log into a vector for the object's lifetime, so tests can count matching lines or
// print them all when a check does not hold.
class LogCapture {
public:
    LogCapture() {
        kit::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    // Clears the sink instead of putting an earlier one back, so two captures must not overlap.
    ~LogCapture() { kit::setLogSink({}); }
    // The sink holds this object's address, which a copy would not share.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Lines that contain `part`.
    int count(const std::string& part) const {
        return int(std::count_if(lines_.begin(), lines_.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::string all() const {
        std::string s;
        for (const auto& l : lines_)
            s += l + "\n";
        return s;
    }

private:
    std::vector<std::string> lines_;
};
