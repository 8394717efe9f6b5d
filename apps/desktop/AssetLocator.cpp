#include "AssetLocator.h"

#include <filesystem>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

const std::vector<std::string> kContentMarkers = {"fonts/Dimbo.ttf", "gfx/BG.jpg"};

bool looksLikeContent(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    for (const std::string& marker : kContentMarkers)
        if (!fs::is_regular_file(fs::path(folder) / marker, ec)) return false;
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
