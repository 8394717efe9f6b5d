// A text on the stage, drawn from a TTF font. Its texture is rasterised by the renderer whenever the
// text or its font, size, box or alignment change; its content size is the texture's (the box's
// when a box is given). Anchor (0.5, 0.5). The colour tints the (white) glyphs.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

namespace kit {

class Label : public Node {
public:
    // A label with its text, font file ("fonts/Dimbo.ttf"), size in points, and optionally a box
    // (0 x 0 = as large as the text; a width wraps) and its alignment within the box.
    static RefPtr<Label> create(std::string_view text, std::string_view fontPath, float fontSize,
                                Size box = {}, TextAlignH alignH = TextAlignH::Left,
                                TextAlignV alignV = TextAlignV::Top);

    Label();
    std::string_view kind() const override { return "Label"; }

    const std::string& text() const { return request_.text; }
    void setText(std::string_view text);
    // Same as setText (the name labels' setters often have).
    void setString(std::string_view text) { setText(text); }
    const std::string& fontPath() const { return request_.fontPath; }
    void setFontPath(std::string_view path);
    float fontSize() const { return request_.fontSize; }
    void setFontSize(float size);
    Size dimensions() const { return request_.box; }
    void setDimensions(Size box);
    TextAlignH alignH() const { return request_.alignH; }
    TextAlignV alignV() const { return request_.alignV; }
    void setAlignment(TextAlignH h, TextAlignV v);

    Texture* texture() const { return texture_.get(); }
    void draw(const DrawContext& context) override;

private:
    void rasterise();

    TextRequest request_;
    RefPtr<Texture> texture_;
};

} // namespace kit
