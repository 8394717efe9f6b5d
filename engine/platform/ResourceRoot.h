// Where the game's files are: resource paths ("gfx/BG.jpg") are resolved against one folder chosen
// at start-up (the launcher passes it).
#pragma once

#include <string>
#include <string_view>

namespace kit {

class ResourceRoot {
public:
    explicit ResourceRoot(std::string folder);

    const std::string& folder() const { return folder_; }
    void setFolder(std::string folder);
    // The file-system path of a resource path.
    std::string fullPath(std::string_view path) const;
    // True when the resource exists as a regular file.
    bool exists(std::string_view path) const;

private:
    std::string folder_;
};

} // namespace kit
