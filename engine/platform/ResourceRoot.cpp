/*
 * Joins resource paths to a folder kept without trailing slashes, so that one slash can be added
 * between them.
 */
#include "engine/platform/ResourceRoot.h"

#include <filesystem>
#include <system_error>

namespace kit {

ResourceRoot::ResourceRoot(std::string folder) { setFolder(std::move(folder)); }

void ResourceRoot::setFolder(std::string folder) {
    // "assets//" becomes "assets", while "/" alone stays the root.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    folder_ = folder.empty() ? std::string(".") : std::move(folder);
}

std::string ResourceRoot::fullPath(std::string_view path) const {
    std::string out = folder_;
    out += '/';
    out += path;
    return out;
}

bool ResourceRoot::exists(std::string_view path) const {
    std::error_code ec;
    // With ec, a file system error answers false instead of throwing.
    return std::filesystem::is_regular_file(fullPath(path), ec);
}

} // namespace kit
