/*
 * Runs the main menu from entry to exit. build creates the pictures, the panel and the buttons;
 * playOpening freezes input, puts the buttons out of place and slides them back, and 1.5 s later
 * afterOpening unfreezes. Play, settings, daily bonus and store go through leave with an exit
 * code, while music and more apps act in place. playClosing stops the icon timer before it hands
 * over to afterClosing, and stayAfterFailedMove starts that timer again if the menu has to remain.
 */
#include "scenes/menus/SceneMenu.h"

#include "audio/VeltaAudio.h"
#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include <string>

namespace {

// playOpening and stayAfterFailedMove start the icon timer under this key and playClosing stops it
// by the same key, so the three must agree.
constexpr std::string_view ICON_SCHEDULE = "gantiIcon";

// The menu's copy of the panel: it never freezes the menu (its buttons and Onpong stay live behind
// the dimmer, and while it waits for a video that may never report its end), and it offers no
// purchases.
PanelStyle menuPanel() {
    PanelStyle s;
    s.hold = PanelHold::Live;
    s.claim = ClaimHold::UnfreezesAtOnce;
    s.offerMode = 2;
    s.claimMode = 3;
    s.purchaseMode = 0;
    s.textZ = 2;
    s.claimFlash = ClaimFlash::ShowThenHide;
    return s;
}

// The caller has to place the node first: MoveTo starts from wherever the node stands when the
// delay is over. EaseBackOut carries it slightly past `to` before it settles.
void slideIn(kit::Node* node, float delay, kit::Vec2 to) {
    node->runAction(kit::Sequence::create(kit::DelayTime::create(delay),
                                          kit::EaseBackOut::create(kit::MoveTo::create(0.5f, to))));
}

} // namespace

bool SceneMenu::build() {
    GlobalVar::jniHideBannerAds();
    CustomVar::seedFirstRun();
    // The upper row moves up and the lower row moves down by the same distance: with jarakY at 54
    // the store button rests at y 862 and the daily button at y 21.
    const float top = static_cast<float>(CustomVar::jarakY);

    addPicture("gfx/SceneMenu/BG.jpg", {320, 426});
    title = addPicture("gfx/SceneMenu/Title.png", {325, 660});
    addPicture("gfx/SceneMenu/Meja.png", {320, 235});
    addPicture("gfx/SceneMenu/GlowPanelButtonPlay.png", {523, 360});
    addPicture("gfx/SceneMenu/PanelButtonPlay.png", {442, 347});

    auto onpong = kit::SkeletonNode::create("spine/Onpong.json", "spine/Onpong.atlas");
    onpong->setPosition(260, 215);
    onpong->setScale(0.9f);
    onpong->setAnimation(0, "OnpongIdle", true);
    monster = onpong.get();
    addChild(onpong, 0);

    // The icon is a sprite apart from the button it shares its place with, so whatever moves
    // buttonMoreApp has to move this too.
    moreAppIcon = addPicture("gfx/SceneMenu/Icon3.png", {568, 75 - top});

    buildPanel(menuPanel());
    buildCoinCounter({550, top + 802});

    auto moreApp = button("gfx/SceneMenu/ButtonMoreApp1.png", "gfx/SceneMenu/ButtonMoreApp2.png",
                          {568, 75 - top}, [this] { ButtonMoreAppCallback(); });
    auto store = button("gfx/SceneMenu/ButtonStore1.png", "gfx/SceneMenu/ButtonStore2.png", {218, top + 808},
                        [this] { ButtonStoreCallback(); });
    auto music = kit::MenuItemToggle::create(
        [this](kit::MenuItem*) { ButtonMusicCallback(); },
        {kit::MenuItemImage::create("gfx/SceneMenu/ButtonMusic1.png", "gfx/SceneMenu/ButtonMusic2.png"),
         kit::MenuItemImage::create("gfx/SceneMenu/ButtonMusic3.png", "gfx/SceneMenu/ButtonMusic2.png")});
    music->setPosition(132, top + 808);
    // Index 1 is the picture for music switched off, the same meaning ButtonMusicCallback gives
    // it.
    if (!VeltaAudio::isMusicEnabled()) music->setSelectedIndex(1);
    auto play = button("gfx/SceneMenu/ButtonPlay1.png", "gfx/SceneMenu/ButtonPlay2.png", {514, 369},
                       [this] { ButtonPlayCallback(); });
    auto setting = button("gfx/SceneMenu/ButtonSetting1.png", "gfx/SceneMenu/ButtonSetting2.png",
                          {46, top + 808}, [this] { ButtonSettingCallback(); });
    auto daily = button("gfx/SceneMenu/ButtonDailyReward2.png", "gfx/SceneMenu/ButtonDailyReward2.png",
                        {65, 75 - top}, [this] { ButtonDailyRewardCallback(); });

    // The local references end with build; these plain pointers stay usable because the menu added
    // below keeps the items.
    buttonMoreApp = moreApp.get();
    buttonStore = store.get();
    buttonMusic = music.get();
    buttonPlay = play.get();
    buttonSetting = setting.get();
    buttonDailyReward = daily.get();
    addChild(kit::Menu::create({moreApp, store, music, play, setting, daily}), 1);
    return true;
}

void SceneMenu::playOpening() {
    const float top = static_cast<float>(CustomVar::jarakY);
    freeze();
    GlobalVar::jniShowInterstitialAds();
    VeltaAudio::playMainTheme();

    schedule([this](float) { gantiIcon(); }, 1.0f, std::string(ICON_SCHEDULE));

    // Whatever dish was in progress is abandoned.
    CustomVar::selectedBahan = -1;
    coinCounter.show(CustomVar::getKoin());
    // The tool selection reads isSliced, isFried and selectedBahan to grey out tools. A flag left
    // over from the abandoned dish would block tools for the next one.
    CustomVar::isChop = CustomVar::isChopFried = CustomVar::isFried = CustomVar::isSliced = false;

    // The wait of 0.5 s and the growth of 1.0 s end at 1.5 s, just when afterOpening takes the
    // button over for its pulse.
    buttonPlay->setScale(0);
    buttonPlay->runAction(kit::Sequence::create(kit::DelayTime::create(0.5f),
                                                kit::EaseBackOut::create(kit::ScaleTo::create(1.0f, 1.0f))));

    // The upper buttons start 100 above their row and the lower ones 200 below theirs. With delays
    // of at most 0.8 s and a slide of 0.5 s, the last one arrives at 1.3 s, before input opens at
    // 1.5 s.
    const float rowFrom = top + 909, rowTo = top + 809;
    buttonSetting->setPosition(44, rowFrom);
    buttonMusic->setPosition(129, rowFrom);
    buttonStore->setPosition(214, rowFrom);
    slideIn(buttonSetting, 0.2f, {44, rowTo});
    slideIn(buttonMusic, 0.4f, {129, rowTo});
    slideIn(buttonStore, 0.6f, {214, rowTo});

    const float below = -125 - top, bottom = 75 - top;
    buttonMoreApp->setPosition(568, below);
    moreAppIcon->setPosition(568, below);
    slideIn(buttonMoreApp, 0.8f, {568, bottom});
    // Same delay and same path as buttonMoreApp, so the icon stays on its button during the slide.
    slideIn(moreAppIcon, 0.8f, {568, bottom});
    buttonDailyReward->setPosition(65, below);
    slideIn(buttonDailyReward, 0.6f, {65, bottom});

    coinCounter.popIn(0.2f, 0.5f, false);

    title->setPosition(954, 613);
    title->runAction(kit::EaseBackOut::create(kit::MoveTo::create(1.0f, {314, 613})));

    // While disabled the toggle cannot flip during the opening. The frozen check in
    // ButtonMusicCallback covers the other times the menu is frozen.
    buttonMusic->setEnabled(false);
    runAfter(1.5f, [this] { afterOpening(); });
}

void SceneMenu::afterOpening() {
    unfreeze();
    buttonMusic->setEnabled(true);
    // The pop-in and this call fall due at about the same moment. Stopping it and setting full
    // size lets the pulse start from a known scale with no second scaling action on the button.
    buttonPlay->stopAllActions();
    buttonPlay->setScale(1.0f);
    buttonPlay->runAction(kit::RepeatForever::create(
        kit::Sequence::create(kit::ScaleTo::create(1.0f, 0.95f), kit::ScaleTo::create(1.0f, 1.0f))));
}

void SceneMenu::playClosing() {
    freeze();
    unschedule(ICON_SCHEDULE);
    afterClosing();
}

// playClosing has already removed the icon timer by the time a move fails; without this the icon
// would stay on one picture.
void SceneMenu::stayAfterFailedMove() {
    PanelScene::stayAfterFailedMove();
    schedule([this](float) { gantiIcon(); }, 1.0f, std::string(ICON_SCHEDULE));
}

void SceneMenu::gantiIcon() {
    // From the initial 0 the first tick gives 1, and from 3 it gives 3 % 3 + 1 = 1, so the file
    // name built below stays within Icon1 to Icon3.
    iconIndex = iconIndex % 3 + 1;
    moreAppIcon->setTexture("gfx/SceneMenu/Icon" + std::to_string(iconIndex) + ".png");
}

// The three tests do not exclude each other: where the areas overlap, one touch can animate
// Onpong, reach the video offer and bounce the title.
bool SceneMenu::onTouchBegan(const kit::Touch& touch) {
    const kit::Vec2 p = convertToNodeSpace(touch.location);
    if (monster->boundingBox().containsPoint(p) && !clicked) clickMonster();
    offerVideoAt(p);
    // Waiting until no action runs keeps taps from stacking bounces, and also ignores the title
    // while it is still sliding in.
    if (title->boundingBox().containsPoint(p) && title->numberOfRunningActions() == 0) {
        VeltaAudio::playEffect("sfx/title");
        title->runAction(kit::Sequence::create(kit::ScaleTo::create(0.5f, 1.1f),
                                               kit::EaseBackOut::create(kit::ScaleTo::create(0.5f, 1.0f))));
    }
    return true;
}

void SceneMenu::clickMonster() {
    clicked = true;
    VeltaAudio::playEffect("sfx/chara_menu");
    // Clearing the track and the slots removes what the idle animation left behind, so the click
    // animation starts from the setup pose.
    monster->clearTracks();
    monster->setSlotsToSetupPose();
    monster->setAnimation(0, "OnpongKlik", false);
    // This callback is the one place that clears `clicked` again; without it the first tap on
    // Onpong would also be the last one he answers.
    monster->queueAnimation(0, "OnpongIdle", true, 0, [this] { clicked = false; });
}

void SceneMenu::ButtonPlayCallback() { leave(Exit::TO_CHARACTERS); }

void SceneMenu::ButtonSettingCallback() { leave(Exit::TO_SETTING); }

void SceneMenu::ButtonDailyRewardCallback() { leave(Exit::TO_DAILY_BONUS); }

void SceneMenu::ButtonStoreCallback() {
    // Set before leave, so the value is in place when the move to the free-coins screen begins.
    CustomVar::CALLER_SCENE = 0;
    leave(Exit::TO_FREE_COINS);
}

void SceneMenu::ButtonMoreAppCallback() {
    VeltaAudio::playEffect("sfx/touch");
    GlobalVar::jniShowMore();
}

void SceneMenu::ButtonMusicCallback() {
    // The index is read after the flip, so it tells the state being asked for: 1 asks for silence,
    // 0 for music.
    const bool off = buttonMusic->selectedIndex() == 1;
    if (frozen()) {
        // The toggle has already flipped; put it back so it keeps showing the switch as it is.
        buttonMusic->setSelectedIndex(off ? 0 : 1);
        return;
    }
    VeltaAudio::playEffect("sfx/touch");
    if (off) {
        VeltaAudio::setMusicEnabled(false);
        if (VeltaAudio::isBackgroundMusicPlaying()) VeltaAudio::stopBackgroundMusic();
    } else {
        VeltaAudio::setMusicEnabled(true);
        // A theme that is already playing is left to run on and not asked for a second time.
        if (!VeltaAudio::isBackgroundMusicPlaying()) VeltaAudio::playBackgroundMusic("sfx/theme", true);
    }
}

void SceneMenu::videoWatched(bool asked) {
    // The kind has to be set before the panel is shown. When `asked` is false the panel comes up
    // with the kind it already has.
    if (asked) setPanelKind(PanelKind::RewardClaim);
    showPanelKonfirmasi();
}

void SceneMenu::onBackWithoutPanel() {
    // The back key leaves for the exit screen even while the menu waits for a video.
    nextScene = Exit::TO_EXIT;
    // playClosing goes on to afterClosing within the same call, so nextScene must be set by now.
    playClosing();
}
