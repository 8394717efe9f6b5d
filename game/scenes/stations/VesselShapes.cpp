/*
 * Builds the looping actions of the oil bubbles and the delayed, eased scaling of cooking food.
 */
#include "scenes/stations/VesselShapes.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

#include <cmath>

void VesselShapes::startOilBubble(kit::Node& bubble, std::size_t n, float scale) {
    const float i = static_cast<float>(n);
    // The waits grow with the bubble's number: n = 5 waits 0.5 s before swelling and 0.2 s before
    // shrinking, a 1.9 s round, so the bubbles drift out of step.
    bubble.runAction(kit::RepeatForever::create(kit::Sequence::create(
        kit::DelayTime::create(i * 0.1f), kit::ScaleTo::create(0.7f, scale),
        kit::DelayTime::create(std::floor(i / 2) * 0.1f), kit::ScaleTo::create(0.5f, 0.0f))));
    bubble.runAction(kit::RepeatForever::create(
        kit::Sequence::create(kit::MoveBy::create(0.1f, {2, 0}), kit::MoveBy::create(0.1f, {-2, 0}))));
}

kit::RefPtr<kit::Action> VesselShapes::takeCookedSize(float scale) {
    return kit::Sequence::create(kit::DelayTime::create(SIZE_MATCH_DELAY),
                                 kit::EaseSineOut::create(kit::ScaleTo::create(SIZE_MATCH_SECONDS, scale)));
}
