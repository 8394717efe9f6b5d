// tumbrelo: plays the game in a window; `tumbrelo --help` lists the other ways to run it.
#include "AssetLocator.h"
#include "Launcher.h"

#include <string>
#include <vector>

#ifndef TUMBRELO_BUILD_ASSETS
#define TUMBRELO_BUILD_ASSETS ""
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const desktop::LaunchPlaces places{TUMBRELO_BUILD_ASSETS, desktop::executablePath(argc > 0 ? argv[0] : nullptr)};
    return desktop::launcherMain(args, places);
}
