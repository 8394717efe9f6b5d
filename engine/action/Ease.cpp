/*
 * Bends progress through a curve and hands it to a wrapped interval action. EaseAction keeps the
 * clock: the inner action is started and stopped with it but gets update() calls rather than
 * step(), so its own elapsed time stays at 0. The subclasses just pick the curve.
 */
#include "engine/action/Ease.h"

#include <cmath>
#include <numbers>

namespace kit {

namespace {

constexpr float kOvershoot = 1.70158f;

} // namespace

// At t = 0.5, u is -0.5 and the result about 1.088, already past the end value of 1.
float easeBackOut(float t) {
    const float u = t - 1.0f;
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

float easeBackIn(float t) { return t * t * ((kOvershoot + 1.0f) * t - kOvershoot); }

float easeSineOut(float t) {
    return static_cast<float>(std::sin(static_cast<double>(t) * std::numbers::pi / 2.0));
}

EaseAction::EaseAction(RefPtr<IntervalAction> inner, Curve curve)
    : IntervalAction(inner ? inner->duration() : 0), inner_(std::move(inner)), curve_(curve) {}

void EaseAction::start(Node* target) {
    IntervalAction::start(target);
    if (inner_) startAsChild(*inner_, target);
}

void EaseAction::update(float t) {
    if (!inner_) return;
    // The ends are passed exactly, so the inner action lands on its exact final value.
    if (t <= 0.0f)
        inner_->update(0.0f);
    else if (t >= 1.0f)
        inner_->update(1.0f);
    else
        inner_->update(curve_(t));
}

void EaseAction::stop() {
    // Passed on so that an inner action such as Blink can restore what it changed.
    if (inner_) inner_->stop();
    IntervalAction::stop();
}

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<IntervalAction> inner) {
    return RefPtr<EaseBackOut>(new EaseBackOut(std::move(inner)));
}

RefPtr<EaseBackIn> EaseBackIn::create(RefPtr<IntervalAction> inner) {
    return RefPtr<EaseBackIn>(new EaseBackIn(std::move(inner)));
}

RefPtr<EaseSineOut> EaseSineOut::create(RefPtr<IntervalAction> inner) {
    return RefPtr<EaseSineOut>(new EaseSineOut(std::move(inner)));
}

} // namespace kit
