// tumbrelo: plays the game in a window; `tumbrelo --help` lists the other ways to run it.
#include "AssetLocator.h"
#include "Launcher.h"

#include <cstdlib>
#include <string>
#include <vector>

#ifndef TUMBRELO_BUILD_ASSETS
#define TUMBRELO_BUILD_ASSETS ""
#endif

int main(int argc, char** argv) {
    // Without a GPU, Mesa's software rasteriser (llvmpipe) starts a drawing thread per core and the
    // idle menu alone keeps most of the machine busy; one thread draws these frames within one core.
    // Only llvmpipe reads this, and a value the user set wins.
    setenv("LP_NUM_THREADS", "1", 0);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const desktop::LaunchPlaces places{TUMBRELO_BUILD_ASSETS, desktop::executablePath(argc > 0 ? argv[0] : nullptr)};
    return desktop::launcherMain(args, places);
}
