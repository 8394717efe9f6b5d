/*
 * Builds frames from a texture, a file or a sheet, taking pictures by path from the running
 * engine's texture cache.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/core/Engine.h"
#include "engine/render/TextureCache.h"

namespace kit {

SpriteFrame SpriteFrame::fromTexture(RefPtr<Texture> texture) {
    SpriteFrame f;
    // Read the size before the move below empties `texture`; a null one leaves the default rect.
    if (texture) f.rect = Rect(0, 0, texture->size().width, texture->size().height);
    f.texture = std::move(texture);
    return f;
}

SpriteFrame SpriteFrame::fromFile(std::string_view path) {
    return fromTexture(Engine::get().textures().get(path));
}

SpriteFrame SpriteFrame::fromSheet(std::string_view path, Rect rect) {
    SpriteFrame f;
    f.texture = Engine::get().textures().get(path);
    f.rect = rect;
    return f;
}

} // namespace kit
