#include "engine/physics/BodySprite.h"

#include <chipmunk/chipmunk.h>
#include <cmath>
#include <numbers>

namespace kit {

RefPtr<BodySprite> BodySprite::create() { return makeRef<BodySprite>(); }

RefPtr<BodySprite> BodySprite::create(std::string_view path) {
    auto s = makeRef<BodySprite>();
    s->setTexture(path);
    return s;
}

BodySprite::BodySprite() = default;

void BodySprite::setBody(cpBody* body) {
    body_ = body;
    syncFromBody();
}

void BodySprite::syncFromBody() {
    if (!body_) return;
    const cpVect p = cpBodyGetPosition(body_);
    const double angle = cpBodyGetAngle(body_);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) return;
    const Vec2 at{static_cast<float>(p.x), static_cast<float>(p.y)};
    const auto turn = static_cast<float>(-angle * 180.0 / std::numbers::pi);
    // A body at rest leaves the sprite's transforms (and what was made from them) as they are.
    if (at == position() && turn == rotation()) return;
    setPosition(at);
    setRotation(turn);
}

void BodySprite::onEnter() {
    Sprite::onEnter();
    // The per-tick copy keeps position() current for the game's touch tests even while hidden.
    scheduleUpdate();
}

void BodySprite::update(float) { syncFromBody(); }

void BodySprite::visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity) {
    // The station may step its space after this sprite's update in the same tick; draw where the
    // body is now.
    syncFromBody();
    Sprite::visit(renderer, parentWorld, parentOpacity);
}

} // namespace kit
