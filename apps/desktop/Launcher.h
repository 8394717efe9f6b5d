// The tumbrelo program: picks how to run from the command line and wires the game to the
// backends of that run.
//
//   window     SDL window + GLES2, SDL2_mixer sound, progress in SQLite in the data folder, the
//              desktop host (analytics log, links behind the grown-up question, simulated videos)
//   offscreen  the same drawn with SDL's offscreen driver (no display), for timed screenshots
//   script     the automation runner: headless (or offscreen, for screenshots) with recording
//              sound, host and message boxes; progress in memory unless --save names a folder
#pragma once

#include "LaunchOptions.h"

#include <string>

namespace desktop {

// Where the build put the content (compiled into the program) and where the program itself is.
struct LaunchPlaces {
    std::string buildAssets;
    std::string executable;
};

// Runs what the options ask for; answers the process exit status (0 success, 1 a failure of the
// game or a script, 2 a bad command line).
int runLauncher(const LaunchOptions& options, const LaunchPlaces& places);

// Parses the arguments (after the program name), prints help or the error, and runs.
int launcherMain(std::span<const std::string> args, const LaunchPlaces& places);

// True when a display server can be reached (on Linux and the BSDs: DISPLAY or WAYLAND_DISPLAY is set).
bool hasDisplay();

} // namespace desktop
