/*
 * Holds play on a gently pulsing picture until the grown-up gate reports a pass. The padlock only
 * sends a request, and leaving happens later in grownUpAnswered, when the reply arrives.
 */
#include "scenes/menus/SceneBreak.h"

#include "audio/VeltaAudio.h"
#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "framework/GrownUpOptions.h"

namespace {

constexpr kit::Vec2 PICTURE_AT{320, 470};
constexpr kit::Vec2 PADLOCK_AT{560, 40};
// The picture breathes slowly: in and out over four seconds.
constexpr float BREATH_SECONDS = 2.0f;

} // namespace

bool SceneBreak::build() {
    addPicture("gfx/SceneBreak/BG.jpg", {320, 426});
    kit::Sprite* rest = addPicture("gfx/SceneBreak/Rest.png", PICTURE_AT);
    // The loop ends at scale 1.0, where it began, so each repeat starts without a jump.
    rest->runAction(kit::RepeatForever::create(kit::Sequence::create(
        kit::ScaleTo::create(BREATH_SECONDS, 1.03f), kit::ScaleTo::create(BREATH_SECONDS, 1.0f))));
    addChild(kit::Menu::create(
                 {button("gfx/SceneSetting/ButtonGrownUps1.png", "gfx/SceneSetting/ButtonGrownUps2.png",
                         PADLOCK_AT, [this] { ButtonGrownUpCallback(); })}),
             1);
    return true;
}

void SceneBreak::playOpening() {
    freeze();
    VeltaAudio::stopAllEffects();
    VeltaAudio::pauseBackgroundMusic();
    afterOpening();
}

void SceneBreak::ButtonGrownUpCallback() {
    VeltaAudio::playEffect("sfx/touch");
    GrownUpGate::ask(GrownUpGate::BREAK);
}

void SceneBreak::grownUpAnswered(std::string_view request, bool passed) {
    // A reply to another request, a failed one, or one that comes while the screen is frozen
    // changes nothing, and the break stays up.
    if (request != GrownUpGate::BREAK || !passed || frozen()) return;
    // Undoes the pause made in playOpening and restarts the count before the screen leaves.
    GrownUpOptions::restartBreakCount();
    VeltaAudio::resumeBackgroundMusic();
    leave(Exit::BACK_TO_PLAY);
}
