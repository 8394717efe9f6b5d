/*
 * Reads the path list afresh from the source tree on each call and filters it in memory; a list
 * that cannot be opened gives an empty result, not an error.
 */
#include "content/ContentPaths.h"

#include <filesystem>
#include <fstream>

std::vector<std::string> contentPaths() {
    std::ifstream in(std::string(TUMBRELO_SOURCE_DIR) + "/content/paths.txt");
    std::vector<std::string> paths;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) paths.push_back(line);
    return paths;
}

std::vector<std::string> contentPaths(const std::string& prefix, const std::string& extension) {
    std::vector<std::string> out;
    // An empty prefix matches every path, leaving the extension alone to decide.
    for (const std::string& p : contentPaths())
        if (p.starts_with(prefix) && p.ends_with(extension)) out.push_back(p);
    return out;
}

std::string assetFile(const std::string& relPath) { return std::string(TUMBRELO_ASSETS) + "/" + relPath; }

std::string stem(const std::string& relPath) { return std::filesystem::path(relPath).stem().string(); }
