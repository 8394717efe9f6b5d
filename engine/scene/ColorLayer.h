// A plain coloured rectangle, by default covering the visible area. Anchor (0, 0).
#pragma once

#include "engine/scene/Node.h"

namespace kit {

class ColorLayer : public Node {
public:
    // A layer of one colour the size of the visible area; the colour's alpha is its opacity.
    static RefPtr<ColorLayer> create(Color4B color);
    // A layer of one colour and a given size.
    static RefPtr<ColorLayer> create(Color4B color, Size size);

    ColorLayer();
    std::string_view kind() const override { return "ColorLayer"; }
    void draw(const DrawContext& context) override;
};

} // namespace kit
