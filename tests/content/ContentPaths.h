// The content paths the game loads (content/paths.txt) and where the generated tree lies.
#pragma once

#include <string>
#include <vector>

// Every path of content/paths.txt, in its order.
std::vector<std::string> contentPaths();
// The paths that start with `prefix` and end with `extension` ("sfx/", ".ogg").
std::vector<std::string> contentPaths(const std::string& prefix, const std::string& extension);
// The generated file for a content path.
std::string assetFile(const std::string& relPath);
// "sfx/touch.ogg" -> "touch"; "spine/Onpong.json" -> "Onpong".
std::string stem(const std::string& relPath);
