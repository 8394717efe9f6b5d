#include "engine/scene/ProgressTimer.h"

#include "engine/scene/Quad.h"

#include <algorithm>

namespace kit {

RefPtr<ProgressTimer> ProgressTimer::create(RefPtr<Sprite> sprite) {
    auto p = makeRef<ProgressTimer>();
    if (sprite) p->setContentSize(sprite->contentSize());
    p->sprite_ = std::move(sprite);
    return p;
}

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::shownFraction() const {
    // Along an axis with rate 1 the bar is `alpha` long; with rate 0 it always spans the picture.
    // It is centred on the midpoint and pushed back inside the picture where it would stick out.
    const float alpha = percentage_ / 100.0f;
    const Vec2 half{((1.0f - rate_.x) + alpha * rate_.x) * 0.5f, ((1.0f - rate_.y) + alpha * rate_.y) * 0.5f};
    Vec2 lo = midpoint_ - half;
    Vec2 hi = midpoint_ + half;
    auto fit = [](float& a, float& b) {
        if (a < 0) {
            b -= a;
            a = 0;
        }
        if (b > 1) {
            a -= b - 1;
            b = 1;
        }
        a = std::max(a, 0.0f);
    };
    fit(lo.x, hi.x);
    fit(lo.y, hi.y);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ProgressTimer::draw(const DrawContext& context) {
    if (!sprite_ || !sprite_->texture() || percentage_ <= 0) return;
    const Size s = contentSize();
    const Rect f = shownFraction();
    const Vec2 lo{f.minX() * s.width, f.minY() * s.height};
    const Vec2 hi{f.maxX() * s.width, f.maxY() * s.height};
    // Draw the shown part as a quad of its own size, moved to where it lies in the picture.
    DrawContext part{context.renderer, context.world * Affine{1, 0, 0, 1, lo.x, lo.y}, context.opacity};
    const Vec2 uv[4] = {sprite_->texCoordAt({lo.x, lo.y}), sprite_->texCoordAt({hi.x, lo.y}),
                        sprite_->texCoordAt({hi.x, hi.y}), sprite_->texCoordAt({lo.x, hi.y})};
    const Color3B c = color();
    drawQuad(part, sprite_->texture(), sprite_->blend(), {hi.x - lo.x, hi.y - lo.y},
             premultiply(c, context.opacity), uv);
}

} // namespace kit
