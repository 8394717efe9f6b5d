/*
 * Fills a node's box with one flat colour, split at creation into the node's colour and its
 * opacity, then premultiplied when drawn.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/scene/Quad.h"

namespace kit {

RefPtr<ColorLayer> ColorLayer::create(Color4B color) {
    Engine* e = Engine::current();
    // With no current engine the layer falls back to the director's design size.
    return create(color,
                  e ? e->director().visibleSize() : Size{Director::kDesignWidth, Director::kDesignHeight});
}

RefPtr<ColorLayer> ColorLayer::create(Color4B color, Size size) {
    auto l = makeRef<ColorLayer>();
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    l->setContentSize(size);
    return l;
}

ColorLayer::ColorLayer() = default;

void ColorLayer::draw(const DrawContext& context) {
    // No texture is passed, so all four corners can share one coordinate.
    static constexpr Vec2 kUv[4] = {};
    drawQuad(context, nullptr, Blend::Alpha, contentSize(), premultiply(color(), context.opacity), kUv);
}

} // namespace kit
