// A sprite carried by a raw Chipmunk body: the stations that run their own cpSpace bind their
// pieces' pictures to the bodies. Every tick, and again just before drawing, the sprite takes the
// body's position (as a point of its parent's space) and angle (anticlockwise radians, shown as
// the nodes' clockwise degrees). The sprite never owns the body: whoever frees the body unbinds it
// first (setBody(nullptr)) or removes the sprite.
#pragma once

#include "engine/scene/Sprite.h"

#include <string_view>

struct cpBody;

namespace kit {

class BodySprite : public Sprite {
public:
    // An empty sprite bound to nothing.
    static RefPtr<BodySprite> create();
    // A sprite showing a picture file, bound to nothing yet.
    static RefPtr<BodySprite> create(std::string_view path);

    BodySprite();
    std::string_view kind() const override { return "BodySprite"; }

    // Binds the sprite to a body (nullptr unbinds; the sprite stays where it was) and takes its
    // place at once.
    void setBody(cpBody* body);
    cpBody* body() const { return body_; }
    // Takes the body's position and angle now.
    void syncFromBody();

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity) override;

private:
    cpBody* body_ = nullptr;
};

} // namespace kit
