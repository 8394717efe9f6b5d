#include "engine/scene/Sprite.h"

#include "engine/core/Engine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Quad.h"

namespace kit {

namespace {

const std::string kNoPath;

} // namespace

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(std::string_view path) {
    auto s = makeRef<Sprite>();
    s->setTexture(path);
    return s;
}

RefPtr<Sprite> Sprite::createWithFrame(const SpriteFrame& frame) {
    auto s = makeRef<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    auto s = makeRef<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

void Sprite::setTexture(std::string_view path) {
    // No path means no picture (an empty sprite), not a missing file.
    setSpriteFrame(path.empty() ? SpriteFrame{} : SpriteFrame::fromFile(path));
}

void Sprite::setTexture(RefPtr<Texture> texture) {
    setSpriteFrame(SpriteFrame::fromTexture(std::move(texture)));
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    cornersDirty_ = true;
    setContentSize(frame_.texture ? frame_.rect.size : Size{});
}

const std::string& Sprite::picturePath() const { return frame_.texture ? frame_.texture->path() : kNoPath; }

Vec2 Sprite::texCoordAt(Vec2 local) const {
    const Size content = contentSize();
    const Size tex = frame_.texture ? frame_.texture->size() : Size{};
    if (content.width <= 0 || content.height <= 0 || tex.width <= 0 || tex.height <= 0) return {};
    float fx = local.x / content.width;
    if (flippedX_) fx = 1.0f - fx;
    const float fy = 1.0f - local.y / content.height; // texture rows run top to bottom
    const Rect& r = frame_.rect;
    return {(r.origin.x + fx * r.size.width) / tex.width, (r.origin.y + fy * r.size.height) / tex.height};
}

// Apart from draw, which then keeps fewer registers for a frame that changed nothing here.
__attribute__((noinline)) void Sprite::makeCorners() {
    const Size s = contentSize();
    // The corners' coordinates depend on the frame and the flip only, not on the content size.
    const Vec2 at[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    for (int i = 0; i < 4; ++i)
        cornerUv_[i] = texCoordAt(at[i]);
    rectCache_ = {};
    cornersDirty_ = s.width <= 0 || s.height <= 0; // texCoordAt answers nothing without a size
}

void Sprite::draw(const DrawContext& context) {
    if (!frame_.texture) return;
    if (cornersDirty_) makeCorners();
    drawQuad(context, frame_.texture.get(), blend_, contentSize(), premultiply(color(), context.opacity),
             cornerUv_, &rectCache_);
}

} // namespace kit
