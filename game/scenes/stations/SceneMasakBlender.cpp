#include "scenes/stations/SceneMasakBlender.h"

#include "audio/VeltaAudio.h"
#include "framework/OutOfSight.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr kit::Vec2 INGREDIENT_AT{320, 285};
constexpr kit::Vec2 POWER_HINT_AT{220, 236}; // beside the power button, pointing at it
constexpr int MADU = 7;
constexpr int BLENDED = 6;
constexpr int BLENDED_AFTER_FRYING = 7;

} // namespace

SceneMasakBlender::SceneMasakBlender()
    : blender_(*this, 0, 0, "gfx/SceneMasakBlender/ButtonPower2.png", loopSoundId) {}

bool SceneMasakBlender::hasIngredient() const {
    return CustomVar::selectedBahan >= 0 && CustomVar::selectedBahan < CustomVar::JUMLAH_BAHAN;
}

bool SceneMasakBlender::build() {
    addPicture("gfx/BG.jpg", {320, 426});
    blender_.addBlade();
    ingredient_ = addPicture("gfx/BahanGurita1.png", INGREDIENT_AT);
    ingredient_->setAnchorPoint({0.5f, 0});
    blender_.addMass();
    blender_.addJar();
    blender_.addLid();
    hintArrow_ = addPicture("gfx/PetunjukPerintah.png", POWER_HINT_AT);
    hintArrow_->setVisible(false);
    blender_.addPowerButton();
    addCornerButtons();
    return true;
}

void SceneMasakBlender::playOpening() {
    freeze();
    popInButtons();
    blender_.liftLidAndBlade();
    // The placeholder waits above the visible top, and hidden: an empty jar shows nothing of it.
    ingredientLift_ = OutOfSight::liftAboveTop(*ingredient_, LIFT);
    ingredient_->setPositionY(ingredient_->positionY() + ingredientLift_);
    ingredient_->setVisible(hasIngredient());
    if (!CustomVar::_firstPilihAlat && CustomVar::_firstPilihBahan) pointHintAt(hintArrow_, buttonBahan);
    afterOpening();
}

void SceneMasakBlender::afterOpening() {
    unfreeze();
    if (!hasIngredient()) {
        powerDead_ = true;
        return;
    }
    const int bahan = CustomVar::selectedBahan;
    ingredient_->setTexture(CustomVar::gfxBahanPath(bahan, CustomVar::processingCode()));
    ingredient_->setAnchorPoint({0.5f, 0});
    blender_.showBlended(CustomVar::gfxBahanPath(bahan, CustomVar::isFried ? BLENDED_AFTER_FRYING : BLENDED));
    dropIngredient();
    blender_.landLidAndBlade([this] {
        sJatuh2();
        unfreeze();
    });
    blender_.chooseEffectColour(bahan, CustomVar::isFried);
    // With the ingredient in, the power button is what to press next.
    hintArrow_->stopAllActions();
    hintArrow_->setRotation(0);
    hintArrow_->setPosition(POWER_HINT_AT);
    hintArrow_->setVisible(true);
    hintArrow_->runAction(kit::RepeatForever::create(kit::Blink::create(1.0f, 1)));
    scheduleUpdate();
}

// Down in two halves with a thud between, a small bounce, a rest; it ends back on INGREDIENT_AT.
void SceneMasakBlender::dropIngredient() {
    const kit::Vec2 half{0, -ingredientLift_ / 2};
    ingredient_->runAction(
        kit::Sequence::create(kit::MoveBy::create(0.2f, half), kit::CallFunc::create([this] { sJatuh(); }),
                              kit::MoveBy::create(0.2f, half), kit::JumpBy::create(0.4f, {0, 0}, 25, 1),
                              kit::DelayTime::create(0.7f)));
}

void SceneMasakBlender::sJatuh() { VeltaAudio::playEffect("sfx/jatuh"); }

void SceneMasakBlender::sJatuh2() { VeltaAudio::playEffect("sfx/klek"); }

bool SceneMasakBlender::onTouchBegan(const kit::Touch& touch) {
    if (powerDead_ || !blender_.isOnPowerButton(touch.location)) return true;
    if (blenderRunning && BlenderWorks::tapsOnAndOff()) {
        stopBlender();
        return true;
    }
    CustomVar::isChop = true;
    hintArrow_->stopAllActions();
    hintArrow_->setVisible(false);
    blenderRunning = true;
    slideNextIn();
    blender_.press();
    sinkIngredient();
    return true;
}

void SceneMasakBlender::onTouchEnded(const kit::Touch&) {
    if (!BlenderWorks::tapsOnAndOff()) stopBlender();
}

void SceneMasakBlender::stopBlender() {
    if (!blenderRunning) return;
    blenderRunning = false;
    blender_.release();
}

void SceneMasakBlender::update(float) {
    if (!blenderRunning) return;
    blender_.frame();
    sinkIngredient();
}

void SceneMasakBlender::sinkIngredient() {
    if (ingredient_->positionY() < GONE_BELOW_Y)
        ingredient_->setVisible(false);
    else
        ingredient_->setPositionY(ingredient_->positionY() - SINK_PER_FRAME);
}

void SceneMasakBlender::ButtonAlatCallback() {
    if (frozen()) return;
    if (CustomVar::selectedBahan == MADU && CustomVar::isChop && !CustomVar::isFried) {
        // Blended honey goes on to another tool from here, the station staying beneath.
        moveTo(Exit::TO_TOOLS);
        VeltaAudio::playEffect("sfx/touch");
        return;
    }
    leave(Exit::TO_TOOLS);
}

void SceneMasakBlender::playClosing() {
    freeze();
    // The finger is still on the button when the back key leaves (or the blender was tapped on):
    // the touch's end will not come.
    stopBlender();
    CustomVar::selectedAlat = TOOL_CODE;
    CustomVar::isChopFried = false;
    afterClosing();
}
