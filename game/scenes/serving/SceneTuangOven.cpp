#include "scenes/serving/SceneTuangOven.h"

#include "audio/VeltaAudio.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace {

constexpr kit::Vec2 TRAY{462, 255};
constexpr kit::Vec2 ABOVE_PLATE{0, 100}; // where the food is carried to, over the plate's front

constexpr int GINGSENG = 2;
constexpr int LIDAH_BUAYA = 6;
constexpr int MADU = 7;

// How the food settles on the plate once it has been carried over it.
struct Landing {
    float drop; // down behind the rim
    bool tips;  // slides and turns onto its side after the drop, with a sound
    kit::Vec2 slide;
    float turn; // degrees, clockwise
    float hopHeight;
};

constexpr Landing ORDINARY{85, false, {}, 0, 10};
constexpr Landing HONEY{85, true, {-70, -20}, 30, 5};
constexpr Landing ALOE{85, true, {50, -20}, -30, 5};
constexpr Landing GINSENG{105, false, {}, 0, 10};

// A whole honeycomb, aloe leaf or ginseng root lies its own way; cut pieces all lie alike.
const Landing& landingOf(int bahan, bool chopped) {
    if (chopped) return ORDINARY;
    switch (bahan) {
    case MADU:
        return HONEY;
    case LIDAH_BUAYA:
        return ALOE;
    case GINGSENG:
        return GINSENG;
    default:
        return ORDINARY;
    }
}

} // namespace

SceneTuangOven::SceneTuangOven() : ServingLayer({{462, 355}, -60, {-100, -150}, 5}, 1.1f) {}

bool SceneTuangOven::build() {
    addPicture("gfx/SceneTuangOven/BG.jpg", {320, 426});
    plate = addPicture("gfx/SceneTuangOven/Piring.png", {257, 130});
    plateFront_ = addPicture("gfx/SceneTuangOven/PiringDepan.png", {245, 102});
    food_ = addFood(CustomVar::dishPicture(), TRAY);
    food_->setAnchorPoint({0.5f, 0});
    food_->setScale(CustomVar::isFried ? 0.85f : 1.15f);
    addHint();
    addButtons();
    return true;
}

void SceneTuangOven::soundEffect() { VeltaAudio::playEffect("sfx/jatuh"); }

// Our nodes keep their order of arrival among equal z, so the rim is lifted one z above the food;
// the buttons' menu, added later at the same z, still lies over it.
void SceneTuangOven::setOrderPiring() { plateFront_->setLocalZOrder(1); }

bool SceneTuangOven::onTouchBegan(const kit::Touch& touch) {
    kit::Vec2 point = convertToNodeSpace(touch.location);
    // Only a resting dish can be caught: not while it flies back from a miss, never once served.
    if (hits(food_, point) && food_->numberOfRunningActions() == 0 && !onPlate_) {
        beginDrag(food_, point);
        dragHome_ = food_->position();
    }
    return true;
}

void SceneTuangOven::dropMissed() {
    food_->runAction(kit::MoveTo::create(0.5f, dragHome_));
    restartHint();
}

void SceneTuangOven::dropOnPlate() {
    onPlate_ = true;
    slideNextIn();
    const Landing& l = landingOf(CustomVar::selectedBahan, CustomVar::isChop);
    auto call = [this](void (SceneTuangOven::*fn)()) {
        return kit::CallFunc::create([this, fn] { (this->*fn)(); });
    };
    std::vector<kit::RefPtr<kit::Action>> steps{
        kit::MoveTo::create(0.5f, plateFront_->position() + ABOVE_PLATE),
        call(&SceneTuangOven::setOrderPiring), kit::MoveBy::create(0.2f, {0, -l.drop})};
    if (l.tips) {
        steps.push_back(call(&SceneTuangOven::soundEffect));
        steps.push_back(kit::Spawn::create(kit::MoveBy::create(0.3f, l.slide),
                                           kit::EaseSineOut::create(kit::RotateBy::create(0.5f, l.turn))));
    }
    steps.push_back(kit::JumpBy::create(0.1f, {0, 0}, l.hopHeight, 1));
    steps.push_back(call(&SceneTuangOven::soundEffect));
    food_->runAction(kit::Sequence::create(std::move(steps)));
}
