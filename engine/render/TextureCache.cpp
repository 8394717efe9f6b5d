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
        if (countOnce(missing_, key))
            logLine("render", "missing picture " + (key.empty() ? std::string("(no path)") : key));
    }
    auto texture = Texture::fromFile(key, *size, placeholder);
    byPath_.emplace(std::move(key), texture.get());
    return texture;
}

void TextureCache::reportUndecodable(std::string_view path) { countOnce(undecodable_, std::string(path)); }

bool TextureCache::countOnce(std::vector<std::string>& list, const std::string& path) {
    for (const std::string& m : list)
        if (m == path) return false;
    list.push_back(path);
    return true;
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
