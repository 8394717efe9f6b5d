/*
 * Builds textures from a file path or from ready pixels, and has the current engine's renderer
 * drop a texture that is being destroyed.
 */
#include "engine/render/Texture.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace kit {

Texture::~Texture() {
    // With no current engine there is no renderer or cache to tell.
    if (Engine* e = Engine::current()) {
        e->renderer().forgetTexture(*this);
        if (!path_.empty()) e->textures().forget(*this);
    }
}

RefPtr<Texture> Texture::fromFile(std::string path, Size size, bool placeholder) {
    RefPtr<Texture> t(new Texture());
    t->path_ = std::move(path);
    t->size_ = size;
    t->placeholder_ = placeholder;
    return t;
}

RefPtr<Texture> Texture::fromPixels(Size size, std::vector<std::uint8_t> rgbaPremultiplied) {
    RefPtr<Texture> t(new Texture());
    t->size_ = size;
    t->pixels_ = std::move(rgbaPremultiplied);
    return t;
}

} // namespace kit
