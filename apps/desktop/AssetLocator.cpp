#include "AssetLocator.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

// Kinds of file, not named files: a tree that lost a file is still the content (the game shows a
// placeholder for it and logs it), while a folder that is not the content (the generator's
// sources, whose fonts/ and gfx/ hold code) is still told apart.
const std::vector<ContentMarker> kContentMarkers = {{"fonts", {".ttf"}}, {"gfx", {".png", ".jpg"}}};

namespace {

bool holdsFileOfKind(const fs::path& folder, const std::vector<std::string>& extensions) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file(ec) &&
            std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            return true;
    }
    return false;
}

} // namespace

bool looksLikeContent(const std::string& folder) {
    if (folder.empty()) return false;
    for (const ContentMarker& marker : kContentMarkers)
        if (!holdsFileOfKind(fs::path(folder) / marker.folder, marker.extensions)) return false;
    return true;
}

AssetSearch locateAssets(const std::string& chosen, const std::string& buildAssets,
                         const std::string& executable) {
    AssetSearch search;
    auto consider = [&](const std::string& folder) {
        if (folder.empty()) return false;
        search.tried.push_back(folder);
        if (!looksLikeContent(folder)) return false;
        search.folder = folder;
        return true;
    };
    // A folder the user named is the only one tried: silently playing another copy would hide
    // their mistake.
    if (!chosen.empty()) {
        consider(chosen);
        return search;
    }
    if (consider(buildAssets)) return search;
    if (!executable.empty()) {
        const fs::path installed =
            fs::path(executable).parent_path() / ".." / "share" / "tumbrelo" / "assets";
        consider(installed.lexically_normal().string());
    }
    return search;
}

std::string executablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return argv0 ? std::string(argv0) : std::string();
}

} // namespace desktop
