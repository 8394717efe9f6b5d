// A picture cut from a texture: the texture and the rectangle of its pixels that a sprite shows.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <string_view>

namespace kit {

struct SpriteFrame {
    RefPtr<Texture> texture;
    // In texture pixels: origin = the rectangle's top-left corner, y down (as sheets and atlases
    // give it). One pixel = one design point.
    Rect rect;

    // The whole picture of a file (a placeholder when the file is missing).
    static SpriteFrame fromFile(std::string_view path);
    // A rectangle of a sheet picture.
    static SpriteFrame fromSheet(std::string_view path, Rect rect);
    // The whole of a texture.
    static SpriteFrame fromTexture(RefPtr<Texture> texture);

    bool operator==(const SpriteFrame& o) const { return texture == o.texture && rect == o.rect; }
};

} // namespace kit
