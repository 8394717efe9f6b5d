// Where the game's generated content is: the folder given with --assets, else the build tree's
// content (a run from the build), else <exe>/../share/tumbrelo/assets (an installed copy). A
// folder counts when it holds the content's marker files (see kContentMarkers).
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct AssetSearch {
    std::string folder;             // the folder found; empty when none holds the content
    std::vector<std::string> tried; // every folder looked at, in order (for the error message)
};

// Files every complete content tree has; a folder without them is not the content.
extern const std::vector<std::string> kContentMarkers;

// True when `folder` holds the content's marker files.
bool looksLikeContent(const std::string& folder);

// Looks for the content. `chosen` is --assets (when given, it alone is tried), `buildAssets` the
// folder compiled in by the build, `executable` the path of the running program.
AssetSearch locateAssets(const std::string& chosen, const std::string& buildAssets,
                         const std::string& executable);

// The running program's path (/proc/self/exe), or `argv0` when it cannot be read.
std::string executablePath(const char* argv0);

} // namespace desktop
