#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/ResourceRoot.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Renderer.h"

namespace kit {

TextureCache::TextureCache(const ResourceRoot& root) : root_(root) {}

TextureCache::~TextureCache() = default;

RefPtr<Texture> TextureCache::get(std::string_view path) {
    std::string key(path);
    if (auto it = byPath_.find(key); it != byPath_.end()) return RefPtr<Texture>(it->second);
    std::optional<Size> size = path.empty() ? std::nullopt : imageSizeFromFile(root_.fullPath(path));
    const bool placeholder = !size || size->width <= 0 || size->height <= 0;
    if (placeholder) {
        size = Size{kPlaceholderSize, kPlaceholderSize};
        bool seen = false;
        for (auto& m : missing_)
            seen = seen || m == key;
        if (!seen) {
            missing_.push_back(key);
            logLine("render", "missing picture " + (key.empty() ? std::string("(no path)") : key));
        }
    }
    auto texture = Texture::fromFile(key, *size, placeholder);
    byPath_.emplace(std::move(key), texture.get());
    return texture;
}

void TextureCache::forgetUploads(Renderer& renderer) {
    for (auto& [path, texture] : byPath_) {
        renderer.forgetTexture(*texture);
        texture->backendHandle = 0;
    }
}

void TextureCache::forget(const Texture& texture) {
    auto it = byPath_.find(texture.path());
    if (it != byPath_.end() && it->second == &texture) byPath_.erase(it);
}

} // namespace kit
