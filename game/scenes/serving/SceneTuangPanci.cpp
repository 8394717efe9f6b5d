/*
 * Drives the food's cycle of bobbing, drag and drop. The base playOpening calls afterOpening,
 * which starts the bob in animBahan; onTouchBegan stops it and hands the food to beginDrag, and
 * the base later calls dropOnPlate or dropMissed. A running action is what marks the food as free
 * to grab, so a miss has to set it moving again, while onPlate_ ends the cycle for good.
 */
#include "scenes/serving/SceneTuangPanci.h"

#include "audio/VeltaAudio.h"
#include "framework/BoilingSteam.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr kit::Vec2 POT_POSITION{461, 638};
constexpr kit::Vec2 FOOD_HOME{466, 628};
constexpr kit::Vec2 PLATE_LANDING{0, 25};
// The food lies on the plate: it cannot be grabbed again.

// The boiled dish: cut pieces if it was cut, the whole ingredient otherwise; an egg that was not fried
// shows as boiled (picture 3).
int potPicture() {
    // Tested before isChop, so ingredient 8 that is not fried gives 3 even when it was cut.
    if (CustomVar::selectedBahan == 8 && !CustomVar::isFried) return 3;
    return CustomVar::isChop ? CustomVar::CHOP : CustomVar::ASLI;
}

kit::RefPtr<kit::Action> bobStep(float seconds, kit::Vec2 by, float height, float turn) {
    return kit::Spawn::create(kit::JumpBy::create(seconds, by, height, 1),
                              kit::RotateBy::create(seconds, turn));
}

} // namespace

SceneTuangPanci::SceneTuangPanci() : ServingLayer({{256, 423}, -75, {-100, -300}}, 1.1f) {}

bool SceneTuangPanci::build() {
    addPicture("gfx/SceneTuangPanci/BG.jpg", {320, 426});
    addPicture("gfx/SceneTuangPanci/Panci.png", POT_POSITION);
    auto steam = BoilingSteam::create("gfx/SceneTuangPanci/AirMendidih.png");
    steam->setScale(0.5f);
    steam->setPosition(POT_POSITION);
    addChild(steam);
    plate = addPicture("gfx/Piring.png", {217, 183});
    food_ = addFood(potPicture(), FOOD_HOME);
    food_->setScale(0.6f);
    water_ = addPicture("gfx/SceneTuangPanci/Air.png", {462, 631});
    addHint();
    addButtons();
    return true;
}

void SceneTuangPanci::playOpening() {
    water_->runAction(kit::RepeatForever::create(
        kit::Sequence::create(kit::ScaleTo::create(0.5f, 1.01f), kit::ScaleTo::create(0.5f, 1.0f))));
    ServingLayer::playOpening();
}

void SceneTuangPanci::afterOpening() {
    ServingLayer::afterOpening();
    animBahan();
}

void SceneTuangPanci::animBahan() {
    // The steps are relative and cancel out: x 25 + 25 - 50, y 25 - 50 + 25, and 180 + 540 + 360 =
    // 1080 degrees, three whole turns. Without that the food would drift further each cycle.
    food_->runAction(kit::RepeatForever::create(kit::Sequence::create(
        bobStep(3, {25, 25}, 25, 180), bobStep(9, {25, -50}, 35, 540), bobStep(6, {-50, 25}, 50, 360))));
}

bool SceneTuangPanci::onTouchBegan(const kit::Touch& touch) {
    kit::Vec2 point = convertToNodeSpace(touch.location);
    // It can be caught while it bobs or swims back, never once it lies on the plate.
    if (hits(food_, point) && food_->numberOfRunningActions() > 0 && !onPlate_) {
        beginDrag(food_, point);
        food_->stopAllActions();
    }
    return true;
}

void SceneTuangPanci::dropOnPlate() {
    onPlate_ = true;
    slideNextIn();
    food_->runAction(kit::MoveTo::create(0.5f, plate->position() + PLATE_LANDING));
    VeltaAudio::playEffect("sfx/jatuh");
}

void SceneTuangPanci::dropMissed() {
    // The bob starts only once the food is home, since its jumps count from wherever it is. A grab
    // on the way back stops this whole sequence, callback included.
    food_->runAction(kit::Sequence::create(kit::MoveTo::create(0.5f, FOOD_HOME),
                                           kit::CallFunc::create([this] { animBahan(); })));
    restartHint();
}
