// Where the game's generated content is: the folder given with --assets, else the build tree's
// content (a run from the build), else <exe>/../share/tumbrelo/assets (an installed copy). A
// folder counts when its marker folders hold files of their kind (see kContentMarkers).
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct AssetSearch {
    std::string folder;             // the folder found; empty when none holds the content
    std::vector<std::string> tried; // every folder looked at, in order (for the error message)
};

// Folders every content tree has, each holding files with one of the extensions; a folder without
// them is not the content.
struct ContentMarker {
    std::string folder;
    std::vector<std::string> extensions;
};
extern const std::vector<ContentMarker> kContentMarkers;

// True when each of the content's marker folders in `folder` holds a file of its kind.
bool looksLikeContent(const std::string& folder);

// Looks for the content. `chosen` is --assets (when given, it alone is tried), `buildAssets` the
// folder compiled in by the build, `executable` the path of the running program.
AssetSearch locateAssets(const std::string& chosen, const std::string& buildAssets,
                         const std::string& executable);

// The running program's path (/proc/self/exe), or `argv0` when it cannot be read.
std::string executablePath(const char* argv0);

} // namespace desktop
