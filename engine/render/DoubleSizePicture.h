// How a picture's double-size copy is named: "gfx/BG.jpg" has "gfx/BG@2x.jpg" beside it, with
// twice the pixels in each direction and the same size in design points. The content generator
// names the copies it writes with this, and the texture cache looks for them with it.
#pragma once

#include <string>
#include <string_view>

namespace kit {

inline constexpr std::string_view kDoubleSizeSuffix = "@2x";

// The double-size copy's path of a picture path: the suffix goes before the extension of the file
// name (after the whole name when it has none).
inline std::string doubleSizePath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool hasExtension =
        dot != std::string_view::npos && dot != 0 && (slash == std::string_view::npos || dot > slash + 1);
    const std::size_t cut = hasExtension ? dot : path.size();
    std::string out(path.substr(0, cut));
    out += kDoubleSizeSuffix;
    out += path.substr(cut);
    return out;
}

} // namespace kit
