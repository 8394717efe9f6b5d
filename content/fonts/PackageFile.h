// Files the generator copies from installed Debian packages (the fonts and their licences).
#pragma once

#include "Content.h"

#include <optional>
#include <string>

namespace content {

// Reads a file that the Debian package `package` installs. When it is missing or unreadable,
// returns nothing and sets `error` to a message naming the file and the package to install.
std::optional<Bytes> readPackageFile(const std::string& path, const std::string& package, std::string& error);

} // namespace content
