/*
 * Builds the settings page from one table and animates it in and out. LINKS holds the pictures,
 * callback and flight points of each link; build makes the buttons from it, and the opening and
 * closing use the same index again, so links[i] and LINKS[i] must stay paired. A link tap goes
 * through openLink and leaves the page in place. The close button leaves directly, while the
 * padlock leaves only once grownUpAnswered receives a passed answer to its own request.
 */
#include "scenes/menus/SceneSetting.h"

#include "audio/VeltaAudio.h"
#include "host/GlobalVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

namespace {

constexpr float SLIDE_SECONDS = 0.5f;
// Panel, close button and padlock each have 200 between their shown and raised places, and share
// one duration, so they travel as one piece. A change to one pair needs the same change in the
// others.
constexpr kit::Vec2 PANEL_SHOWN{320, 247}, PANEL_ABOVE{320, 447};
constexpr kit::Vec2 CLOSE_SHOWN{565, 468}, CLOSE_ABOVE{565, 668};
// The padlock sits on the panel's top left corner, clear of the first link; it slides with the panel.
constexpr kit::Vec2 GROWN_UPS_SHOWN{80, 492}, GROWN_UPS_ABOVE{80, 692};
// The grown-ups' corner, behind the gate.

// One link of the page: its pictures, its place, and the flights that bring it in and take it out
// (each a move, then a scale to full size taking `scaleSeconds`).
struct LinkRow {
    std::string_view normal, pressed;
    // A pointer to a member function needs an object to be called on; the lambda in build supplies
    // the scene.
    void (SceneSetting::*callback)();
    kit::Vec2 place;
    kit::Vec2 flyInFrom;
    float scaleSeconds;
    // The way out does not start where the link rests: the rate link rests at {104, 409}, but
    // closing first sets it to {160, 435} and then moves it to {104, 609}.
    kit::Vec2 flyOutFrom, flyOutTo;
};

// Rows follow the order of the Link enum. The array has LINK_COUNT entries whatever is listed, so
// a new enum value without a row would get empty pictures and a null callback.
constexpr LinkRow LINKS[SceneSetting::LINK_COUNT] = {
    {"gfx/SceneSetting/ButtonRate1.png",
     "gfx/SceneSetting/ButtonRate2.png",
     &SceneSetting::ButtonRateCallback,
     {104, 409},
     {160, 635},
     0.25f,
     {160, 435},
     {104, 609}},
    {"gfx/SceneSetting/ButtonMore1.png",
     "gfx/SceneSetting/ButtonMore2.png",
     &SceneSetting::ButtonMoreCallback,
     {104, 332},
     {160, 563},
     0.1f,
     {160, 363},
     {104, 532}},
    {"gfx/SceneSetting/ButtonMail1.png",
     "gfx/SceneSetting/ButtonMail2.png",
     &SceneSetting::ButtonMailCallback,
     {104, 254},
     {160, 490},
     0.3f,
     {160, 290},
     {104, 454}},
    {"gfx/SceneSetting/ButtonFacebook1.png",
     "gfx/SceneSetting/ButtonFacebook2.png",
     &SceneSetting::ButtonFacebookCallback,
     {104, 176},
     {160, 418},
     0.35f,
     {160, 218},
     {104, 376}},
    {"gfx/SceneSetting/ButtonTwet1.png",
     "gfx/SceneSetting/ButtonTwet2.png",
     &SceneSetting::ButtonTwetCallback,
     {104, 98},
     {160, 345},
     0.2f,
     {160, 145},
     {104, 298}},
};

void slide(kit::Node* node, kit::Vec2 from, kit::Vec2 to) {
    // The page takes input while it slides in, so closing can begin in mid-slide. The old move has
    // to stop, or two moves would pull the node to different places.
    node->stopAllActions();
    node->setPosition(from);
    node->runAction(kit::EaseBackOut::create(kit::MoveTo::create(SLIDE_SECONDS, to)));
}

void fly(kit::Node* node, kit::Vec2 from, kit::Vec2 to, float scaleSeconds) {
    node->stopAllActions();
    node->setPosition(from);
    // The scaling begins when the move is over. A link opened at scale 0 therefore travels unseen
    // and grows in its place: the rate link arrives at 0.5 s and is full size at 0.75 s. On the
    // way out a link already at full size just moves.
    node->runAction(
        kit::Sequence::create(kit::EaseBackOut::create(kit::MoveTo::create(SLIDE_SECONDS, to)),
                              kit::EaseBackOut::create(kit::ScaleTo::create(scaleSeconds, 1.0f))));
}

} // namespace

bool SceneSetting::build() {
    GlobalVar::jniHideBannerAds();

    addPicture("gfx/SceneSetting/BG.jpg", {320, 426});
    panel = addPicture("gfx/SceneSetting/Panel.png", PANEL_SHOWN);

    auto menu = kit::Menu::create();
    auto close = button("gfx/ButtonClose1.png", "gfx/ButtonClose2.png", CLOSE_SHOWN,
                        [this] { ButtonCloseCallback(); });
    buttonClose = close.get();
    menu->addItem(close.get());
    auto grownUps = button("gfx/SceneSetting/ButtonGrownUps1.png", "gfx/SceneSetting/ButtonGrownUps2.png",
                           GROWN_UPS_SHOWN, [this] { ButtonGrownUpsCallback(); });
    buttonGrownUps = grownUps.get();
    menu->addItem(grownUps.get());
    for (int i = 0; i < LINK_COUNT; ++i) {
        const LinkRow& row = LINKS[i];
        // The lambda copies the member pointer out of the row, so each button keeps its own
        // callback after the loop moves on.
        auto link = button(row.normal, row.pressed, row.place, [this, cb = row.callback] { (this->*cb)(); });
        links[i] = link.get();
        menu->addItem(link.get());
    }
    addChild(menu, 1);
    return true;
}

void SceneSetting::playOpening() {
    freeze();
    slide(panel, PANEL_ABOVE, PANEL_SHOWN);
    slide(buttonClose, CLOSE_ABOVE, CLOSE_SHOWN);
    slide(buttonGrownUps, GROWN_UPS_ABOVE, GROWN_UPS_SHOWN);
    for (int i = 0; i < LINK_COUNT; ++i) {
        // fly only scales up to 1 and sets no starting scale, so without this line the links would
        // cross the page at full size.
        links[i]->setScale(0);
        fly(links[i], LINKS[i].flyInFrom, LINKS[i].place, LINKS[i].scaleSeconds);
    }
    afterOpening(); // the page takes input while it slides in
}

void SceneSetting::playClosing() {
    freeze();
    // The page slides back up while the fade to the menu runs over it.
    slide(panel, PANEL_SHOWN, PANEL_ABOVE);
    slide(buttonClose, CLOSE_SHOWN, CLOSE_ABOVE);
    slide(buttonGrownUps, GROWN_UPS_SHOWN, GROWN_UPS_ABOVE);
    for (int i = 0; i < LINK_COUNT; ++i)
        fly(links[i], LINKS[i].flyOutFrom, LINKS[i].flyOutTo, LINKS[i].scaleSeconds);
    afterClosing();
}

// The back key ends here too, through onBackKey.
void SceneSetting::ButtonCloseCallback() { leave(Exit::TO_MENU); }

// `ask` is a plain function pointer without arguments, so a host request has to be a static or
// free function. Nothing is frozen and no exit is set.
void SceneSetting::openLink(void (*ask)()) {
    VeltaAudio::playEffect("sfx/touch");
    ask();
}

void SceneSetting::ButtonRateCallback() { openLink(&GlobalVar::jniShowRate); }

void SceneSetting::ButtonMoreCallback() { openLink(&GlobalVar::jniShowMore); }

void SceneSetting::ButtonMailCallback() { openLink(&GlobalVar::jniShowMail); }

void SceneSetting::ButtonFacebookCallback() { openLink(&GlobalVar::jniShowFB); }

void SceneSetting::ButtonTwetCallback() { openLink(&GlobalVar::jniShowTwitter); }

void SceneSetting::ButtonGrownUpsCallback() {
    VeltaAudio::playEffect("sfx/touch");
    // This only puts the question. The answer arrives in grownUpAnswered, which recognises it by
    // the same CORNER request.
    GrownUpGate::ask(GrownUpGate::CORNER);
}

// Both conditions count: a passed answer that carries some other request does not open the
// grown-ups' corner either.
void SceneSetting::grownUpAnswered(std::string_view request, bool passed) {
    // A wrong answer (or none) opens nothing; the page stays as it was.
    if (request == GrownUpGate::CORNER && passed) leave(Exit::TO_GROWN_UPS);
}
