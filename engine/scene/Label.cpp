/*
 * Keeps a text request and the texture rendered from it in step. Setters edit the request and call
 * rasterise, which replaces the texture and updates the content size before returning. Drawing
 * then only tints and places the finished texture.
 */
#include "engine/scene/Label.h"

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/Quad.h"

namespace kit {

RefPtr<Label> Label::create(std::string_view text, std::string_view fontPath, float fontSize, Size box,
                            TextAlignH alignH, TextAlignV alignV) {
    auto l = makeRef<Label>();
    // The fields are filled in directly, not through the setters, so the text is rendered once
    // instead of once per field.
    l->request_.text = std::string(text);
    l->request_.fontPath = std::string(fontPath);
    l->request_.fontSize = fontSize;
    l->request_.box = box;
    l->request_.alignH = alignH;
    l->request_.alignV = alignV;
    l->rasterise();
    return l;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

void Label::setText(std::string_view text) {
    // Unchanged text is skipped only when a texture exists; a label left without one tries again.
    if (request_.text == text && texture_) return;
    request_.text = std::string(text);
    rasterise();
}

void Label::setFontPath(std::string_view path) {
    request_.fontPath = std::string(path);
    rasterise();
}

void Label::setFontSize(float size) {
    request_.fontSize = size;
    rasterise();
}

void Label::setDimensions(Size box) {
    request_.box = box;
    rasterise();
}

void Label::setAlignment(TextAlignH h, TextAlignV v) {
    request_.alignH = h;
    request_.alignV = v;
    rasterise();
}

void Label::rasterise() {
    // The size must be right at once (screens hit-test and lay out by it), so the text is drawn
    // when it changes rather than at the next frame.
    Engine* e = Engine::current();
    texture_ = e ? e->renderer().renderText(request_) : RefPtr<Texture>();
    Size s = texture_ ? texture_->size() : Size{};
    // Each side of the box overrides the texture's size separately: a 200 x 0 box gives width 200
    // and the text's own height.
    if (request_.box.width > 0) s.width = request_.box.width;
    if (request_.box.height > 0) s.height = request_.box.height;
    setContentSize(s);
}

void Label::draw(const DrawContext& context) {
    if (!texture_) return;
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    drawQuad(context, texture_.get(), Blend::Alpha, contentSize(), premultiply(color(), context.opacity),
             kUv);
}

} // namespace kit
