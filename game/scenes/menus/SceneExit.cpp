/*
 * Builds the leave-the-game question and animates it in, then hands each answer on. Closing the
 * app and opening the rating page go to the host through GlobalVar, while the close button uses
 * the ordinary scene exit. build must run before playOpening, which moves and scales the nodes
 * whose pointers build stores.
 */
#include "scenes/menus/SceneExit.h"

#include "audio/VeltaAudio.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

namespace {

// Both pairs differ by 200 in y (428 to 228, 331 to 131), so the panel and the review button on it
// drop as one piece.
constexpr kit::Vec2 PANEL_SHOWN{320, 228}, PANEL_ABOVE{320, 428};
constexpr kit::Vec2 REVIEW_SHOWN{320, 131}, REVIEW_ABOVE{320, 331};
constexpr kit::Vec2 CLOSE{565, 425};

} // namespace

bool SceneExit::build() {
    addPicture("gfx/SceneExit/BG.jpg", {320, 426});
    panel = addPicture("gfx/SceneExit/Panel.png", PANEL_SHOWN);

    auto exit = button("gfx/SceneExit/ButtonExit1.png", "gfx/SceneExit/ButtonExit2.png",
                       {100, static_cast<float>(CustomVar::jarakY) + 804}, [this] { ButtonExitCallback(); });
    auto review = button("gfx/SceneExit/ButtonReview1.png", "gfx/SceneExit/ButtonReview2.png", REVIEW_SHOWN,
                         [this] { ButtonReviewCallback(); });
    auto close =
        button("gfx/ButtonClose1.png", "gfx/ButtonClose2.png", CLOSE, [this] { ButtonCloseCallback(); });
    buttonExit = exit.get();
    buttonReview = review.get();
    buttonClose = close.get();
    addChild(kit::Menu::create({exit, review, close}), 1);
    return true;
}

void SceneExit::playOpening() {
    freeze();
    auto slideDown = [](kit::Node* node, kit::Vec2 from, kit::Vec2 to) {
        node->setPosition(from);
        node->runAction(kit::EaseBackOut::create(kit::MoveTo::create(0.5f, to)));
    };
    slideDown(panel, PANEL_ABOVE, PANEL_SHOWN);
    slideDown(buttonReview, REVIEW_ABOVE, REVIEW_SHOWN);
    // Scaled to nothing at once, so the button does not show during its 0.4 s delay. It then grows
    // until 0.9 s, just before the close button is done at 1.0 s.
    buttonExit->setScale(0);
    buttonExit->runAction(kit::Sequence::create(kit::DelayTime::create(0.4f),
                                                kit::EaseBackOut::create(kit::ScaleTo::create(0.5f, 1.0f))));
    buttonClose->setScale(0);
    buttonClose->runAction(kit::EaseBackOut::create(kit::ScaleTo::create(1.0f, 1.0f)));
    afterOpening(); // the question takes input while it appears
}

void SceneExit::ButtonExitCallback() {
    VeltaAudio::playEffect("sfx/touch");
    // The app is closing: nothing that arrives before the engine stops may start anything else.
    freeze();
    GlobalVar::jniExitApp();
}

// Neither freezes nor leaves, so the question is still open after the rating page has been asked
// for.
void SceneExit::ButtonReviewCallback() {
    VeltaAudio::playEffect("sfx/touch");
    GlobalVar::jniShowRate();
}

void SceneExit::ButtonCloseCallback() { leave(Exit::TO_MENU); }
