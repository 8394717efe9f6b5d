/*
 * Hands out a shared texture per picture path and chooses the file its pixels come from. The map
 * holds plain pointers that keep nothing alive: callers own the textures, and forget removes an
 * entry when the texture's destructor calls it. A change of screen density runs the file choice
 * again over the cached textures and drops the uploads of those whose file changed.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/ResourceRoot.h"
#include "engine/render/DoubleSizePicture.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Renderer.h"

namespace kit {

TextureCache::TextureCache(const ResourceRoot& root) : root_(root) {}

TextureCache::~TextureCache() = default;

RefPtr<Texture> TextureCache::get(std::string_view path) {
    std::string key(path);
    if (auto it = byPath_.find(key); it != byPath_.end()) return RefPtr<Texture>(it->second);
    PictureFile picture = choosePictureFile(path);
    const bool placeholder = !picture.size;
    if (placeholder) {
        picture.size = Size{kPlaceholderSize, kPlaceholderSize};
        if (countOnce(missing_, key))
            logLine("render", "missing picture " + (key.empty() ? std::string("(no path)") : key));
    }
    auto texture = Texture::fromFile(key, *picture.size, placeholder);
    texture->setFile(std::move(picture.file));
    byPath_.emplace(std::move(key), texture.get());
    return texture;
}

TextureCache::PictureFile TextureCache::choosePictureFile(std::string_view path) const {
    PictureFile picture{std::string(path), std::nullopt};
    if (path.empty()) return picture;
    std::optional<Size> size = imageSizeFromFile(root_.fullPath(path));
    // A header with a zero or negative side counts as unreadable: the size stays unset, and get
    // makes a placeholder.
    if (!size || size->width <= 0 || size->height <= 0) return picture;
    picture.size = size;
    if (!showsDoubleSize()) return picture;
    // A copy of another size (left over from an older drawing, say) would misplace nothing, since
    // sizes are the picture's, but it would stretch: the picture itself is shown instead.
    std::string doubled = doubleSizePath(path);
    std::optional<Size> doubledSize = imageSizeFromFile(root_.fullPath(doubled));
    // The match must be exact: a 100 x 60 picture takes a 200 x 120 copy but not a 200 x 119 one.
    if (doubledSize && doubledSize->width == 2 * size->width && doubledSize->height == 2 * size->height)
        picture.file = std::move(doubled);
    return picture;
}

void TextureCache::setPixelsPerPoint(float pixelsPerPoint) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(pixelsPerPoint > 0)) return;
    const bool wasDoubled = showsDoubleSize();
    pixelsPerPoint_ = pixelsPerPoint;
    // Only crossing the threshold matters: going from 1.5 to 3 stops here, going from 1 to 2
    // continues.
    if (showsDoubleSize() == wasDoubled) return;
    Engine* engine = Engine::current();
    for (auto& [path, texture] : byPath_) {
        if (texture->isPlaceholder()) continue;
        std::string file = choosePictureFile(path).file;
        if (file == texture->file()) continue;
        // The renderer is told while the handle is still set; the zero afterwards marks the
        // texture as not uploaded.
        if (engine) engine->renderer().forgetTexture(*texture);
        texture->backendHandle = 0;
        texture->setFile(std::move(file));
    }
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
    // The pointer is compared too, so a different texture cached under the same path keeps its
    // entry.
    if (it != byPath_.end() && it->second == &texture) byPath_.erase(it);
}

} // namespace kit
