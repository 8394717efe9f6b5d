// Reading written pictures back: the review sheet shows them, and the picture tests look at them.
#pragma once

#include "Content.h"

#include <cairo.h>

#include <string>

namespace content::gfx {

// The picture as a cairo surface the caller destroys (ARGB32 premultiplied from PNG, RGB24 from
// JPEG): JPEG when `path` ends in ".jpg", PNG otherwise. Null when the bytes do not decode.
cairo_surface_t* decodePicture(const std::string& path, const Bytes& bytes);

} // namespace content::gfx
