#include "scenes/stations/SceneMasakOven.h"

#include "audio/VeltaAudio.h"
#include "scenes/stations/DoneCue.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {

constexpr kit::Vec2 OVEN_AT{318, 300};
constexpr kit::Vec2 INGREDIENT_AT{281, 170};
constexpr kit::Vec2 POWER_AT{568, 170};
constexpr kit::Vec2 POWER_HINT_AT{571, 100}; // under the switch, pointing up at it
constexpr float POWER_HINT_ROTATION = -90;
constexpr float FRIED_SCALE = 0.7f; // a fried piece has shrunk
constexpr float SMOKE_PER_SECOND = 5;
const std::string TIMER_KEY = "countingTime";

std::string digitPicture(int seconds) {
    return "gfx/SceneMasakOven/Detik" + std::to_string(seconds) + ".png";
}

// A slow white haze off the food, silent until the oven is first switched on.
kit::RefPtr<kit::ParticleSystem> ovenSmoke() {
    auto smoke = kit::ParticleSystem::createSmoke();
    kit::ParticleSystem::Settings& s = smoke->settings();
    s.life = 2.5f;
    s.totalParticles = 5;
    s.startColor = {1, 1, 1, 0.5f};
    s.endColor = {1, 1, 1, 0.5f};
    s.speed = 50;
    s.autoRemoveOnFinish = true;
    s.duration = kit::ParticleSystem::kForever;
    s.emissionRate = 0;
    smoke->setScale(2.0f);
    smoke->setColor({255, 255, 255});
    return smoke;
}

} // namespace

bool SceneMasakOven::hasIngredient() const {
    return CustomVar::selectedBahan >= 0 && CustomVar::selectedBahan < CustomVar::JUMLAH_BAHAN;
}

// Tools seen, pantry not yet: the ingredient button is what to press.
bool SceneMasakOven::newcomerNeedsThePantry() const {
    return !CustomVar::_firstPilihAlat && CustomVar::_firstPilihBahan;
}

bool SceneMasakOven::isOn() const { return isScheduled(TIMER_KEY); }

bool SceneMasakOven::build() {
    addPicture("gfx/BG.jpg", {320, 426});
    addPicture("gfx/SceneMasakOven/OvenBelakang1.png", OVEN_AT);
    litInterior_ = addPicture("gfx/SceneMasakOven/OvenBelakang2.png", OVEN_AT);
    litInterior_->setVisible(false);
    ingredient_ = addPicture("gfx/BahanIkan1.png", INGREDIENT_AT);
    ingredient_->setAnchorPoint({0.5f, 0});
    auto smoke = ovenSmoke();
    smoke->setPosition(INGREDIENT_AT);
    addChild(smoke, 0);
    smoke_ = smoke.get();
    heatGlow_ = addPicture("gfx/SceneMasakOven/EfekPanasMatang.png", {274, 290});
    heatGlow_->setOpacity(0);
    addPicture("gfx/SceneMasakOven/OvenDepan.png", OVEN_AT);
    cookText_ = addPicture("gfx/SceneMasakOven/CookText1.png", {577, 320});
    digit_ = addPicture(digitPicture(0), {575, 320});
    hintArrow_ = addPicture("gfx/PetunjukPerintah.png", POWER_HINT_AT, 2);
    hintArrow_->setRotation(POWER_HINT_ROTATION);

    auto state = [](std::string_view picture) { return kit::MenuItemImage::create(picture, picture); };
    auto power = kit::MenuItemToggle::create(
        [this](kit::MenuItem*) { ButtonPowerCallback(); },
        {state("gfx/SceneMasakOven/ButtonPower1.png"), state("gfx/SceneMasakOven/ButtonPower2.png")});
    power->setPosition(POWER_AT);
    power_ = power.get();
    addCornerButtons({power});
    return true;
}

void SceneMasakOven::playOpening() {
    freeze();
    popInButtons();
    if (newcomerNeedsThePantry()) pointHintAt(hintArrow_, buttonBahan);
    afterOpening();
}

void SceneMasakOven::afterOpening() {
    unfreeze();
    if (!hasIngredient()) {
        // Nothing to bake; a newcomer's arrow over the ingredient button keeps pointing there.
        power_->setEnabled(false);
        if (!newcomerNeedsThePantry()) hintArrow_->setVisible(false);
        ingredient_->setVisible(false);
        return;
    }
    ingredient_->setTexture(CustomVar::gfxBahanPath(CustomVar::selectedBahan, CustomVar::dishPicture()));
    ingredient_->setScale(CustomVar::isFried ? FRIED_SCALE : 1.0f);
    // The switch is what to press now.
    hintArrow_->stopAllActions();
    hintArrow_->setRotation(POWER_HINT_ROTATION);
    hintArrow_->setPosition(POWER_HINT_AT);
    hintArrow_->setVisible(true);
    hintArrow_->runAction(kit::RepeatForever::create(kit::Blink::create(1.0f, 1)));
    power_->setEnabled(true);
}

void SceneMasakOven::ButtonPowerCallback() {
    if (frozen()) {
        // The toggle has already advanced; put it back so its picture keeps telling the truth.
        power_->setSelectedIndex(isOn() ? 1 : 0);
        return;
    }
    hintArrow_->stopAllActions();
    hintArrow_->setVisible(false);
    VeltaAudio::playEffect("sfx/tombolOven");
    if (power_->selectedIndex() == 1)
        startTimer();
    else
        stopTimer();
}

void SceneMasakOven::startTimer() {
    DoneCue::stop(*this);
    schedule([this](float dt) { countingTime(dt); }, TICK_SECONDS, TIMER_KEY);
    cookText_->setTexture("gfx/SceneMasakOven/CookText2.png");
    digit_->setTexture(digitPicture(secondsLeft_));
    litInterior_->setVisible(true);
    heatGlow_->setVisible(true);
    if (!smokeStarted_) {
        // Once started, the smoke keeps rising while the station lives, on or off.
        smokeStarted_ = true;
        smoke_->settings().emissionRate = SMOKE_PER_SECOND;
    }
    if (loopSoundId_ == -1) loopSoundId_ = VeltaAudio::playEffectLoop("sfx/waktuOven");
}

void SceneMasakOven::stopTimer() {
    unschedule(TIMER_KEY);
    cookText_->setTexture("gfx/SceneMasakOven/CookText1.png");
    litInterior_->setVisible(false);
    heatGlow_->setVisible(false);
    if (loopSoundId_ != -1) {
        VeltaAudio::stopEffect(loopSoundId_);
        loopSoundId_ = -1;
    }
}

// Ticks are counted whole: five of them make a second.
void SceneMasakOven::countingTime(float dt) {
    (void)dt;
    ++ticks_;
    if (heatLevel_ < HEAT_MAX) heatLevel_ = static_cast<std::uint8_t>(heatLevel_ + HEAT_STEP);
    heatGlow_->setOpacity(heatLevel_);
    if (ticks_ == TICKS_PER_SECOND) {
        ticks_ = 0;
        --secondsLeft_;
        digit_->setTexture(digitPicture(secondsLeft_));
        if (secondsLeft_ == 0) {
            // Done: the digit keeps showing 0 until the next start, which counts from 10 again.
            VeltaAudio::playEffect("sfx/bel_oven");
            heatLevel_ = 0;
            heatGlow_->setOpacity(0);
            secondsLeft_ = BAKE_SECONDS;
            power_->setSelectedIndex(0);
            stopTimer();
            // The baked dish looks as it did: sparkles over it tell that it is ready.
            DoneCue::start(*this, *ingredient_, 0);
        }
    }
    if (secondsLeft_ == NEXT_AT_SECONDS_LEFT) slideNextIn();
}

void SceneMasakOven::playClosing() {
    freeze();
    CustomVar::selectedAlat = TOOL_CODE;
    if (isOn()) {
        power_->setSelectedIndex(0);
        stopTimer();
    }
    afterClosing();
}
