// tumbrelo: plays the game in a window; `tumbrelo --help` lists the other ways to run it.
#include "AssetLocator.h"
#include "Launcher.h"

#include <cstdlib>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifndef TUMBRELO_BUILD_ASSETS
#define TUMBRELO_BUILD_ASSETS ""
#endif

int main(int argc, char** argv) {
    // Without a GPU, Mesa's software rasteriser (llvmpipe) starts a drawing thread per core and the
    // idle menu alone keeps most of the machine busy; one thread draws these frames within one core.
    // Only llvmpipe reads this, and a value the user set wins.
    setenv("LP_NUM_THREADS", "1", 0);
#if defined(__GLIBC__)
    // Decoded pictures and the driver's copies of them are large and short-lived. glibc raises its
    // mmap threshold each time such a block is freed, and the next ones then come from the heap,
    // which they leave in pieces: the process grew by megabytes with every screen and restart.
    // A fixed threshold keeps every large block mapped apart and returned when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const desktop::LaunchPlaces places{TUMBRELO_BUILD_ASSETS,
                                       desktop::executablePath(argc > 0 ? argv[0] : nullptr)};
    return desktop::launcherMain(args, places);
}
