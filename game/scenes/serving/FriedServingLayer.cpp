#include "scenes/serving/FriedServingLayer.h"

#include "audio/VeltaAudio.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

// The carrier has served the food: it cannot be grabbed again.
// The pan tips the food over the plate from its lower right, and the food lands a little above the
// plate's centre; the grill's food is laid on the centre itself.
constexpr kit::Vec2 PAN_TIPPING{100, -100};
constexpr kit::Vec2 PAN_LANDING{0, 25};

// Fried, fried after cutting (the pan and grill stations mark a cut ingredient so when they close).
int friedPicture() {
    int code = CustomVar::FRIED;
    if (CustomVar::isChop) code = CustomVar::CHOP_FRIED;
    if (CustomVar::isChopFried) code = CustomVar::FRIED_CHOP_FRIED;
    return code;
}

} // namespace

FriedServingLayer::FriedServingLayer(const Layout& layout)
    : ServingLayer({{256, 423}, -75, {-100, -300}}, 1.05f), layout_(layout) {}

bool FriedServingLayer::build() {
    addPicture(layout_.background, {320, 426});
    plate = addPicture("gfx/Piring.png", layout_.plate);
    if (!layout_.pan.empty()) {
        pan_ = addPicture(layout_.pan, layout_.panPosition);
        pan_->setScale(layout_.panScale);
    }
    food_ = addFood(friedPicture(), layout_.food);
    food_->setScale(layout_.foodScale);
    food_->setRotation(layout_.foodRotation);
    addHint();
    addButtons();
    return true;
}

bool FriedServingLayer::onTouchBegan(const kit::Touch& touch) {
    kit::Vec2 point = convertToNodeSpace(touch.location);
    kit::Sprite* dragged = carrier();
    // With no dish there is nothing to serve, so not even the pan moves.
    bool hasFood = food_->contentSize().width > 0;
    if (hasFood && hits(dragged, point) && dragged->numberOfRunningActions() == 0 && !served_) {
        beginDrag(dragged, point);
        if (pan_) panToFood = pan_->position() - food_->position();
        dragStart = dragged->position();
    }
    return true;
}

void FriedServingLayer::onTouchMoved(const kit::Touch& touch) {
    if (!dragging) return;
    kit::Vec2 target = dragTarget(convertToNodeSpace(touch.location));
    if (pan_) {
        // The food goes where the pan was before this move, so it trails the pan by one move.
        food_->setPosition(pan_->position() - panToFood);
        pan_->setPosition(target);
    } else {
        food_->setPosition(target);
    }
}

void FriedServingLayer::dropOnPlate() {
    served_ = true;
    slideNextIn();
    kit::Vec2 platePos = plate->position();
    auto land = kit::CallFunc::create([this] { soundEffect(); });
    if (pan_) {
        pan_->runAction(kit::Sequence::create(kit::MoveTo::create(0.5f, platePos + PAN_TIPPING),
                                              kit::DelayTime::create(0.5f),
                                              kit::MoveTo::create(0.5f, dragStart)));
        food_->runAction(kit::Sequence::create(kit::MoveTo::create(0.5f, platePos + PAN_TIPPING - panToFood),
                                               kit::MoveTo::create(0.5f, platePos + PAN_LANDING), land));
    } else {
        food_->runAction(kit::Sequence::create(kit::MoveTo::create(0.5f, platePos), land));
    }
}

void FriedServingLayer::dropMissed() {
    carrier()->runAction(kit::MoveTo::create(0.5f, dragStart));
    if (pan_) food_->runAction(kit::MoveTo::create(0.5f, dragStart - panToFood));
    restartHint();
}

void FriedServingLayer::soundEffect() { VeltaAudio::playEffect("sfx/jatuh"); }
