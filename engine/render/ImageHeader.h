// Reads a picture's pixel size from its file header without decoding it: PNG (the IHDR chunk) and
// JPEG (the first start-of-frame segment).
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kit {

// The longest side a picture may claim; a header claiming more reads as unreadable.
inline constexpr float kMaxPictureSide = 16384;

// The size in the header bytes, or nothing when they are not a PNG or JPEG header we can read.
std::optional<Size> imageSizeFromHeader(std::span<const std::uint8_t> bytes);
// The size of a picture file, or nothing when it is missing or unreadable.
std::optional<Size> imageSizeFromFile(const std::string& fullPath);

} // namespace kit
