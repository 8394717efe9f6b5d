/*
 * Puts a panel and a label on the layer as siblings at one point and keeps plain pointers to them,
 * so both stay usable only while the layer holds them. Before build(), contains() is false and
 * popIn() does nothing.
 */
#include "framework/CoinCounter.h"

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/GlobalVar.h"

namespace {

constexpr kit::Color3B COUNTER_COLOR{105, 35, 17};

// Scale 0 is set at once, so the node stays unseen through the delay; it ends at scale 1 whatever
// it had before.
void popInNode(kit::Node* node, float delay, float seconds) {
    node->setScale(0);
    node->runAction(kit::Sequence::create(kit::DelayTime::create(delay),
                                          kit::EaseBackOut::create(kit::ScaleTo::create(seconds, 1.0f))));
}

} // namespace

void CoinCounter::build(kit::Node* layer, kit::Vec2 position, int z) {
    auto panel = kit::Sprite::create("gfx/PanelCoin.png");
    panel->setPosition(position);
    layer->addChild(panel, z);
    panel_ = panel.get();

    auto label = kit::Label::create("9999", "fonts/KGRedHands.ttf", 30, {125, 107}, kit::TextAlignH::Right,
                                    kit::TextAlignV::Center);
    label->setColor(COUNTER_COLOR);
    label->setPosition(position);
    layer->addChild(label, z);
    label_ = label.get();
}

void CoinCounter::show(int value) { GlobalVar::setLabelWithValue(label_, value, 1); }

bool CoinCounter::contains(kit::Vec2 layerPoint) const {
    // The box is in the space of the panel's parent, the layer, so the point needs no conversion.
    return panel_ && panel_->boundingBox().containsPoint(layerPoint);
}

void CoinCounter::popIn(float delay, float seconds, bool withLabel) {
    if (panel_) popInNode(panel_, delay, seconds);
    if (withLabel && label_) popInNode(label_, delay, seconds);
}

kit::Vec2 CoinCounter::position() const { return panel_ ? panel_->position() : kit::Vec2{}; }
