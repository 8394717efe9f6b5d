// The launcher's command line: how the game is run (a window, offscreen, headless), where its
// content and progress are, the frame, the seed, a script to run or a screenshot to take.
// Parsing is strict: a misspelt option or a bad value is an error with one line saying why, so a
// run never goes ahead with a setting the user did not mean.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace desktop {

struct LaunchOptions {
    enum class Mode {
        Window,    // a real window (the default)
        Offscreen, // the real renderer with no display (SDL's offscreen driver)
        Headless,  // no window, no drawing, the virtual clock
    };
    struct Screenshot {
        double seconds = 0; // of game time after launch
        std::string path;
    };

    Mode mode = Mode::Window;
    bool help = false;
    std::optional<std::string> script;
    std::optional<std::string> assets;
    std::optional<std::string> save;
    std::optional<kit::Size> frame; // pixels
    std::optional<std::uint32_t> seed;
    std::optional<Screenshot> screenshot;

    // True when nobody is expected to sit in front of the run (a script or a timed screenshot):
    // nothing may open a dialog that waits for a person.
    bool automated() const { return script.has_value() || screenshot.has_value(); }
};

struct ParsedOptions {
    LaunchOptions options;
    std::string error; // empty when the command line was understood
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Options take their value as the next argument or
// after '=' ("--seed 7", "--seed=7").
ParsedOptions parseLaunchOptions(std::span<const std::string> args);

// The text --help prints.
std::string usageText();

} // namespace desktop
