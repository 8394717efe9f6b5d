// The desktop host's analytics: each event the game reports is one line in a local file in the
// data folder ("2024-05-01T09:30:12Z SceneMenu"), and goes nowhere else. The file is kept small:
// past its limit it is moved to "<name>.1" (replacing the one before) and started again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace desktop {

class AnalyticsLog {
public:
    // The file's name in the data folder.
    static constexpr std::string_view kFileName = "analytics.log";
    static constexpr std::uintmax_t kDefaultLimit = 1024 * 1024;
    // Longest event name written; longer ones are cut.
    static constexpr std::size_t kMaxEventLength = 200;

    // Events go to `path`; an empty path records nothing (a run without a data folder).
    explicit AnalyticsLog(std::string path, std::uintmax_t limitBytes = kDefaultLimit);

    // Appends the event with the current time. Characters that could break the one-line format
    // (control characters, newlines) are written as '?'. False, logged once, when the file cannot
    // be written.
    bool record(std::string_view event);

    // The lines kept on this device: the file's and the one moved aside. 0 without a data folder.
    int lineCount() const;
    // Removes both files; true when none is left. A file that cannot be removed is logged.
    bool erase();

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::uintmax_t limit_;
};

} // namespace desktop
