// A picture on the stage: a texture (or a rectangle of one) drawn as a quad the size of its content,
// tinted by its colour and opacity. Anchor (0.5, 0.5). A missing picture shows a 64 x 64
// placeholder (logged once and counted by the texture cache).
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <string_view>

namespace kit {

class Sprite : public Node {
public:
    // An empty sprite: no picture, no size, draws nothing until it is given one.
    static RefPtr<Sprite> create();
    // A sprite showing a picture file ("gfx/BG.jpg", relative to the resource root).
    static RefPtr<Sprite> create(std::string_view path);
    // A sprite showing a frame cut from a sheet.
    static RefPtr<Sprite> createWithFrame(const SpriteFrame& frame);
    // A sprite showing the whole of a texture.
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);

    Sprite();
    std::string_view kind() const override { return "Sprite"; }

    // Re-initialises the sprite from another picture file: picture and content size become the
    // file's. The position, scale, rotation, colour and opacity stay. "" = no picture.
    void setTexture(std::string_view path);
    // Same as setTexture(path).
    bool initWithFile(std::string_view path) {
        setTexture(path);
        return true;
    }
    // Shows the whole of a texture; the content size becomes its size. nullptr clears the picture.
    void setTexture(RefPtr<Texture> texture);
    // Shows a frame; the content size becomes the frame's size.
    void setSpriteFrame(const SpriteFrame& frame);
    // The frame shown now (a null texture for an empty sprite).
    const SpriteFrame& spriteFrame() const { return frame_; }
    Texture* texture() const { return frame_.texture.get(); }
    // The path of the picture shown, or "" for an empty sprite or a texture made in memory.
    const std::string& picturePath() const;

    // Mirrors the picture left to right (the box stays where it is).
    bool isFlippedX() const { return flippedX_; }
    void setFlippedX(bool flipped) {
        flippedX_ = flipped;
        cornersDirty_ = true;
    }

    // How the picture is blended over what is beneath (premultiplied alpha by default).
    Blend blend() const { return blend_; }
    void setBlend(Blend blend) { blend_ = blend; }

    // Texture coordinates of a point of the content (node space), flip included; nodes that draw
    // part of the picture map their vertices through it.
    Vec2 texCoordAt(Vec2 local) const;

    void draw(const DrawContext& context) override;

private:
    // Makes cornerUv_ from the frame and the flip.
    void makeCorners();

    // What drawing reads every frame first, right after the node's own (Node.h).
    Blend blend_ = Blend::Alpha;
    bool cornersDirty_ = true;
    bool flippedX_ = false;
    SpriteFrame frame_;
    RectCache rectCache_; // the renderer's, for cornerUv_
    // The texture coordinates of the content's corners, made when the frame or the flip changes.
    Vec2 cornerUv_[4];
};

} // namespace kit
