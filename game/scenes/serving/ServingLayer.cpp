/*
 * Holds what the serving screens share: hint arrow, buttons and the drag. A subclass must set
 * plate and call addHint and addButtons before playOpening, which uses their nodes unchecked. Its
 * onTouchBegan decides whether a touch may grab something and calls beginDrag; from there the
 * touch handlers here move the sprite and end in dropOnPlate or dropMissed, where the subclass
 * calls slideNextIn or restartHint.
 */
#include "scenes/serving/ServingLayer.h"

#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace {

// Marks the next button once it has slid in, so a second serve cannot slide it twice.
constexpr float OFF_SCREEN = 200;

} // namespace

kit::Sprite* ServingLayer::addFood(int pictureNumber, kit::Vec2 position, int z) {
    // No ingredient gives no path, and an empty sprite: nothing is shown and nothing can be grabbed,
    // so the player can only go back.
    return addPicture(CustomVar::gfxBahanPath(CustomVar::selectedBahan, pictureNumber), position, z);
}

void ServingLayer::addHint() {
    hintArrow = addPicture("gfx/PetunjukPerintah.png", hintLayout_.position, hintLayout_.z);
    hintArrow->setFlippedX(true);
    hintArrow->setRotation(hintLayout_.rotation);
}

void ServingLayer::addButtons() {
    const float top = static_cast<float>(CustomVar::jarakY) + 801;
    auto back =
        button("gfx/ButtonBack1.png", "gfx/ButtonBack2.png", {52, top}, [this] { ButtonBackCallback(); });
    auto next =
        button("gfx/ButtonNext1.png", "gfx/ButtonNext2.png", {590, top}, [this] { ButtonNextCallback(); });
    buttonBack = back.get();
    buttonNext = next.get();
    addChild(kit::Menu::create({back, next}), 1);
}

void ServingLayer::playOpening() {
    freeze();
    for (kit::MenuItemImage* button : {buttonBack, buttonNext}) {
        button->setScale(0);
        button->runAction(kit::EaseBackOut::create(kit::ScaleTo::create(0.5f, 1.0f)));
    }
    buttonNext->setPositionX(buttonNext->positionX() + OFF_SCREEN);
    sweepHint();
    afterOpening();
}

void ServingLayer::sweepHint() {
    kit::Vec2 sweep = hintLayout_.sweep;
    // The way back is made hidden, so the arrow seems to sweep one way only, and each cycle ends
    // where it began.
    hintArrow->runAction(kit::RepeatForever::create(
        kit::Sequence::create(kit::MoveBy::create(1.0f, sweep), kit::Hide::create(),
                              kit::MoveBy::create(0.1f, -sweep), kit::Show::create())));
}

void ServingLayer::restartHint() {
    // beginDrag left the arrow hidden, so its first sweep runs unseen and it shows again after 1.1
    // s.
    hintArrow->stopAllActions();
    hintArrow->setPosition(hintLayout_.position);
    sweepHint();
}

bool ServingLayer::hits(const kit::Node* sprite, kit::Vec2 point) {
    const kit::Rect box = sprite->boundingBox();
    // The size test keeps the empty sprite of a missing ingredient from being grabbed.
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

void ServingLayer::beginDrag(kit::Node* dragged, kit::Vec2 point) {
    hintArrow->stopAllActions();
    hintArrow->setVisible(false);
    dragging = true;
    dragged_ = dragged;
    // Where on the sprite it was grabbed: a touch at (480, 640) on a sprite at (466, 628) gives
    // (14, 12).
    grabOffset = point - dragged->position();
}

void ServingLayer::onTouchMoved(const kit::Touch& touch) {
    if (dragging) dragged_->setPosition(dragTarget(convertToNodeSpace(touch.location)));
}

void ServingLayer::onTouchEnded(const kit::Touch&) {
    if (!dragging) return;
    dragging = false;
    if (dragged_->boundingBox().intersectsRect(plate->boundingBox()))
        dropOnPlate();
    else
        dropMissed();
}

void ServingLayer::onTouchCancelled(const kit::Touch&) {
    if (!dragging) return;
    // A cancelled touch counts as a miss even over the plate.
    dragging = false;
    dropMissed();
}

void ServingLayer::slideNextIn() {
    if (nextSlidIn_) return;
    nextSlidIn_ = true;
    // The move is relative: playOpening put the button at 590 + 200 = 790 and this returns it to
    // 590. A second run would carry it on to 390.
    buttonNext->runAction(kit::MoveBy::create(0.5f, {-OFF_SCREEN, 0}));
    buttonNext->runAction(kit::RepeatForever::create(kit::Sequence::create(
        kit::ScaleTo::create(0.5f, nextPulseScale_), kit::ScaleTo::create(0.5f, 1.0f))));
}

void ServingLayer::ButtonBackCallback() {
    // Checked before the selection is cleared, so a press on a frozen screen leaves the ingredient
    // selected.
    if (frozen()) return;
    CustomVar::selectedBahan = -1;
    leave(Exit::BACK);
}

void ServingLayer::ButtonNextCallback() { leave(Exit::NEXT); }
