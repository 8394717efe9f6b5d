/*
 * Drives the main menu through whole runs of the game and checks what the player would see, hear
 * and own afterwards. The fixture opens the menu, finds its nodes by walking the live scene, and
 * the tests then alternate taps with stretches of simulated time, since panels, moves and coin
 * counts take time to finish. The coin offer is the longest path: panelMode goes from 0 (closed)
 * to 2 (offer), back to 0 while a video is awaited, then to 3 (claim). Balance, music setting and
 * dish flags are global state, so a test that plays several rounds has to reset them in between.
 * Nodes belong to the running scene and must be looked up again after a scene change.
 */
#include "scenes/menus/SceneMenu.h"

#include "PanelTestFixture.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

class SceneMenuTest : public PanelScreenTest {
protected:
    SceneMenuTest() { registerStandIns<StandInSetting, StandInPurchaseCoin, StandInDailyBonus>(); }

    // A fresh install's menu, its opening over.
    void startAtMenu() {
        startAt("SceneMenu");
        // The buttons are still frozen one second into the opening and work by 1.6 seconds, so a
        // shorter wait here would make the first tap of many tests do nothing.
        run(1.5);
    }
    // Gives null when another screen is running, so it may be dereferenced only while the menu is
    // up. Ask again after a scene change instead of keeping the pointer.
    SceneMenu* menu() { return dynamic_cast<SceneMenu*>(runningScreen()); }
    // Takes the first skeleton found in the scene, which works as long as no other skeleton node
    // comes before his.
    kit::SkeletonNode* onpong() {
        for (kit::Node* n : probe::allNodes()) {
            if (auto* s = dynamic_cast<kit::SkeletonNode*>(n)) return s;
        }
        return nullptr;
    }
    kit::MenuItemToggle* musicToggle() {
        for (kit::Node* n : probe::allNodes()) {
            if (auto* t = dynamic_cast<kit::MenuItemToggle*>(n)) return t;
        }
        return nullptr;
    }
    // Opens the offer, watches the video and opens the claim panel.
    void watchVideo() {
        setVideoAvailable(true);
        ASSERT_TRUE(tapPicture(COIN_PANEL));
        run(0.6);
        ASSERT_TRUE(tapPicture(VIDEO_BUTTON));
        // The request to the host follows the video button by half a second, so 0.6 seconds is
        // just enough for it to have been made.
        run(0.6);
        ASSERT_EQ(host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"), 1);
        finishVideo();
        run(0.6);
        ASSERT_EQ(menu()->panelMode, 3);
    }
};

} // namespace

TEST_F(SceneMenuTest, OnlyTheSecondOpeningAfterLaunchRequestsAnInterstitial) {
    start();
    // Goes through the normal launch rather than straight to the menu, so that this counts as the
    // first opening.
    runUntilScreen("SceneMenu");
    EXPECT_EQ(interstitials(), 0);
    run(2.0);
    ASSERT_TRUE(tapPicture("gfx/SceneMenu/ButtonSetting1.png"));
    run(0.6);
    ASSERT_EQ(runningScreenName(), "SceneSetting");
    StandInSetting::leaveCode = 0;
    loop->tap({320, 426 + static_cast<float>(CustomVar::jarakY)});
    runUntilScreen("SceneMenu");
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(SceneMenuTest, FirstOpeningSeedsTheGameAndShowsTheBalance) {
    startAtMenu();
    // The seeded balance of 150 is the base for the later sums: a claimed video pays 10 and gives
    // 160.
    EXPECT_EQ(CustomVar::getKoin(), 150);
    EXPECT_TRUE(CustomVar::getStatusBeliMonster(0));
    EXPECT_TRUE(CustomVar::getStatusBeliMonster(1));
    EXPECT_EQ(coinText(), "150");
    EXPECT_EQ(audio().music(), "sfx/theme.ogg");
    EXPECT_EQ(host().count(GlobalVar::CREATIVE_WRAPPER, "hideBanner"), 2); // the splash's and the menu's
}

TEST_F(SceneMenuTest, OpeningAbandonsTheDishInProgress) {
    start();
    CustomVar::selectedBahan = 4;
    // All four flags are raised so that each has to be cleared; the joined check below fails if
    // even one stays set.
    CustomVar::isChop = CustomVar::isFried = CustomVar::isChopFried = CustomVar::isSliced = true;
    kit::Engine::get().director().replaceScene(Navigation::create("SceneMenu"));
    tick();
    EXPECT_EQ(CustomVar::selectedBahan, -1);
    EXPECT_FALSE(CustomVar::isChop || CustomVar::isFried || CustomVar::isChopFried || CustomVar::isSliced);
}

TEST_F(SceneMenuTest, ButtonsWaitForTheOpeningToEnd) {
    startAt("SceneMenu");
    run(1.0);
    // The tap reports success although the button is frozen, so the result says that the picture
    // was hit, not that the button acted. The screen name and the silence below are what prove
    // that nothing happened.
    ASSERT_TRUE(tapPicture("gfx/SceneMenu/ButtonPlay1.png"));
    run(0.1);
    EXPECT_EQ(runningScreenName(), "SceneMenu");
    EXPECT_EQ(played("sfx/touch"), 0); // a frozen button is silent too
    run(0.5);
    ASSERT_TRUE(tapPicture("gfx/SceneMenu/ButtonPlay1.png"));
    run(0.6);
    EXPECT_EQ(runningScreenName(), "ScenePilihKarakter");
}

TEST_F(SceneMenuTest, TheOpeningBringsEveryElementToItsPlace) {
    startAtMenu();
    const float y = static_cast<float>(CustomVar::jarakY);
    struct Place {
        std::string_view picture;
        kit::Vec2 layer;
    };
    // Places are in the layer's own coordinates, and the check adds jarakY to get the screen
    // position. The top row therefore ends at 809 + 2 * jarakY, while the bottom row, at 75 -
    // jarakY, ends at 75 whatever jarakY is.
    const Place places[] = {
        {"gfx/SceneMenu/BG.jpg", {320, 426}},
        {"gfx/SceneMenu/Title.png", {314, 613}},
        {"gfx/SceneMenu/Meja.png", {320, 235}},
        {"gfx/SceneMenu/ButtonPlay1.png", {514, 369}},
        {"gfx/SceneMenu/ButtonSetting1.png", {44, y + 809}},
        {"gfx/SceneMenu/ButtonMusic1.png", {129, y + 809}},
        {"gfx/SceneMenu/ButtonStore1.png", {214, y + 809}},
        {"gfx/SceneMenu/ButtonMoreApp1.png", {568, 75 - y}},
        {"gfx/SceneMenu/ButtonDailyReward2.png", {65, 75 - y}},
        {"gfx/PanelCoin.png", {550, y + 802}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.picture));
        kit::Sprite* s = showing(p.picture);
        ASSERT_NE(s, nullptr);
        kit::Vec2 at = centreOf(s);
        EXPECT_NEAR(at.x, p.layer.x, 0.5);
        EXPECT_NEAR(at.y, p.layer.y + y, 0.5); // the layer stands jarakY up
    }
    for (std::string_view hidden : {VIDEO_BUTTON, CLAIM_BUTTON, CLOSE_BUTTON, PANEL}) {
        SCOPED_TRACE(std::string(hidden));
        // Passing false also finds pictures that are off the screen. The panel's parts must exist
        // already and merely wait outside the view, unlike the dimmer and the flying coins, which
        // must not be showing at all.
        ASSERT_NE(showing(hidden, false), nullptr);
        EXPECT_FALSE(onScreen(showing(hidden, false)));
    }
    EXPECT_EQ(showing("gfx/BGTransparan.png"), nullptr);
    EXPECT_EQ(showing(FLYING_COIN), nullptr);
}

TEST_F(SceneMenuTest, MoreAppsIconCyclesOncePerSecond) {
    startAt("SceneMenu");
    std::vector<std::string> seen{showing("gfx/SceneMenu/Icon3.png", false) ? "Icon3" : "?"};
    for (int i = 0; i < 4; ++i) {
        run(1.0);
        // Every icon found is added, so two icons present at the same moment would lengthen the
        // list and fail the comparison, as would a second with none.
        for (int n = 1; n <= 3; ++n) {
            if (showing("gfx/SceneMenu/Icon" + std::to_string(n) + ".png", false))
                seen.push_back("Icon" + std::to_string(n));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Icon3", "Icon1", "Icon2", "Icon3", "Icon1"}));
}

TEST_F(SceneMenuTest, ClaimedVideoStoresTheRewardAtOnceAndCountsItUpInTenSteps) {
    startAtMenu();
    watchVideo();
    ASSERT_TRUE(tapPicture(CLAIM_BUTTON));
    // The stored balance is already 150 + 10 before a tick has passed, so leaving in the middle of
    // the count cannot lose coins. The label still reads 150 here.
    EXPECT_EQ(CustomVar::getKoin(), 160);
    EXPECT_EQ(played("sfx/koin_banyak2"), 1);
    EXPECT_EQ(allShowing(FLYING_COIN).size(), 10u);
    EXPECT_NE(showing("gfx/BGTransparan.png"), nullptr); // the dimmer flashes

    std::vector<std::string> shown{coinText()};
    // Ten steps of a tenth of a second take 60 ticks, and 70 leave a little room. A text is noted
    // only when it changes, so a skipped or repeated coin would show in the list.
    for (int t = 0; t < 70; ++t) {
        tick();
        if (coinText() != shown.back()) shown.push_back(coinText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"150", "151", "152", "153", "154", "155", "156", "157", "158",
                                               "159", "160"}));
    EXPECT_EQ(showing(FLYING_COIN), nullptr);
    EXPECT_EQ(showing("gfx/BGTransparan.png"), nullptr);
    EXPECT_FALSE(menu()->frozen());
    EXPECT_EQ(menu()->panelMode, 0);
}

TEST_F(SceneMenuTest, BackKeyClosesTheOfferAndClaimsTheReward) {
    startAtMenu();
    ASSERT_TRUE(tapPicture(COIN_PANEL));
    EXPECT_EQ(menu()->panelMode, 2);
    EXPECT_FALSE(menu()->frozen()); // the menu's panel does not freeze it
    // With a panel open the back key acts on the panel; with none open it goes to SceneExit, as a
    // later test shows. The mode drops to 0 at once, while the panel still needs time to slide
    // away.
    back();
    EXPECT_EQ(menu()->panelMode, 0);
    EXPECT_EQ(runningScreenName(), "SceneMenu");
    run(0.6);
    EXPECT_FALSE(onScreen(showing(VIDEO_BUTTON, false)));

    watchVideo();
    // On the claim panel the back key pays the reward instead of throwing it away: 150 + 10 = 160.
    back();
    EXPECT_EQ(CustomVar::getKoin(), 160);
    run(1.2);
    EXPECT_EQ(coinText(), "160");
    EXPECT_EQ(runningScreenName(), "SceneMenu");
}

TEST_F(SceneMenuTest, PlayStillWorksWithTheOfferOpen) {
    startAtMenu();
    ASSERT_TRUE(tapPicture(COIN_PANEL));
    run(0.6);
    ASSERT_EQ(menu()->panelMode, 2);
    ASSERT_TRUE(tapPicture("gfx/SceneMenu/ButtonPlay1.png"));
    run(0.6);
    EXPECT_EQ(runningScreenName(), "ScenePilihKarakter");
}

TEST_F(SceneMenuTest, NoVideoShowsTheMessageOnceAndLeavesThePanelClosed) {
    startAtMenu();
    setVideoAvailable(false);
    ASSERT_TRUE(tapPicture(COIN_PANEL));
    run(0.6);
    ASSERT_TRUE(tapPicture(VIDEO_BUTTON));
    // Checked before any more time runs: the message comes with the tap, not after the half second
    // that a real video request takes.
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].title, "Information");
    EXPECT_EQ(messages().messages()[0].text, PanelScene::TEXT_NO_VIDEO);
    run(1.0);
    EXPECT_EQ(menu()->panelMode, 0);
    EXPECT_FALSE(menu()->frozen());
    EXPECT_EQ(host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"), 0);
    EXPECT_EQ(CustomVar::getKoin(), 150);
}

// The menu never freezes for a video: a video that never reports its end (closed early on a phone)
// leaves every button working.
TEST_F(SceneMenuTest, WhileWaitingForTheVideoTheMenuStaysLive) {
    struct Case {
        const char* name;
        bool backKey;
        const char* screen;
    };
    for (const Case& c : {Case{"play", false, "ScenePilihKarakter"}, Case{"back key", true, "SceneExit"}}) {
        SCOPED_TRACE(c.name);
        startAtMenu();
        setVideoAvailable(true);
        ASSERT_TRUE(tapPicture(COIN_PANEL));
        run(0.6);
        ASSERT_TRUE(tapPicture(VIDEO_BUTTON));
        run(1.0); // the video never reports its end
        EXPECT_FALSE(menu()->frozen());
        // The setting is read first and compared afterwards, so the check holds whichever way the
        // switch stood.
        const bool music = VeltaAudio::isMusicEnabled();
        loop->tap(centreOf(musicToggle()));
        tick();
        EXPECT_NE(VeltaAudio::isMusicEnabled(), music);
        if (c.backKey)
            back();
        else
            ASSERT_TRUE(tapPicture("gfx/SceneMenu/ButtonPlay1.png"));
        run(0.6);
        EXPECT_EQ(runningScreenName(), c.screen);
        // The toggled music setting and the screen reached would otherwise carry over, and the
        // second case has to start from a fresh install too.
        resetGameState();
    }
}

// A report that comes before the video was asked for (within the half second after the video
// button) opens the offer again, live, and no video starts behind it; the next video pays as ever.
TEST_F(SceneMenuTest, AReportBeforeTheVideoStartsLeavesTheOfferUsable) {
    startAtMenu();
    setVideoAvailable(true);
    ASSERT_TRUE(tapPicture(COIN_PANEL));
    run(0.6);
    ASSERT_TRUE(tapPicture(VIDEO_BUTTON));
    // No time runs between the tap and this report, which puts it before the menu has asked the
    // host for the video.
    finishVideo();
    run(1.0);
    EXPECT_FALSE(menu()->frozen());
    EXPECT_EQ(menu()->panelMode, 2);
    EXPECT_NE(showing("gfx/SceneKonfirmasiPembelian/TextVideo.png"), nullptr);
    EXPECT_EQ(host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"), 0);
    ASSERT_TRUE(tapPicture(CLOSE_BUTTON));
    EXPECT_EQ(menu()->panelMode, 0);
    run(0.6);

    // The helper insists on exactly one playVideo, so this also proves that the early report left
    // no request behind.
    watchVideo();
    ASSERT_TRUE(tapPicture(CLAIM_BUTTON));
    EXPECT_EQ(CustomVar::getKoin(), 160);
}

// The menu stays live while the video plays: the offer opened again meanwhile gives way to the
// claim when the video asked for reports its end.
TEST_F(SceneMenuTest, TheVideoAskedForOpensTheClaimWhateverTheMenuShowsMeanwhile) {
    startAtMenu();
    setVideoAvailable(true);
    ASSERT_TRUE(tapPicture(COIN_PANEL));
    run(0.6);
    ASSERT_TRUE(tapPicture(VIDEO_BUTTON));
    run(0.6);
    ASSERT_EQ(host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"), 1);
    ASSERT_TRUE(tapPicture(COIN_PANEL));
    run(0.6);
    ASSERT_EQ(menu()->panelMode, 2);
    finishVideo();
    run(0.6);
    // The claim replaces the offer directly, from mode 2 to mode 3, without the player closing
    // anything.
    EXPECT_EQ(menu()->panelMode, 3);
    ASSERT_TRUE(tapPicture(CLAIM_BUTTON));
    EXPECT_EQ(CustomVar::getKoin(), 160);
}

TEST_F(SceneMenuTest, SecondTapOnOnpongDuringHisClickDoesNothing) {
    startAtMenu();
    kit::SkeletonNode* monster = onpong();
    ASSERT_NE(monster, nullptr);
    // The duration lookup further down dereferences the animation by this name, so its absence has
    // to stop the test here.
    ASSERT_TRUE(monster->hasAnimation("OnpongKlik"));
    const kit::Vec2 at = centreOf(monster);
    loop->tap(at);
    tick();
    EXPECT_EQ(played("sfx/chara_menu"), 1);
    EXPECT_EQ(monster->currentAnimation(0), "OnpongKlik");
    run(0.1);
    loop->tap(at);
    tick();
    EXPECT_EQ(played("sfx/chara_menu"), 1);

    const double click = monster->data().findAnimation("OnpongKlik")->duration;
    // A tenth of a second of the click has already passed, so waiting its full length plus 0.1
    // ends safely after it, when he is idle and can be tapped again.
    run(click + 0.1);
    ASSERT_EQ(monster->currentAnimation(0), "OnpongIdle");
    loop->tap(at);
    tick();
    EXPECT_EQ(played("sfx/chara_menu"), 2);
}

TEST_F(SceneMenuTest, MusicSwitch) {
    startAtMenu();
    kit::MenuItemToggle* toggle = musicToggle();
    ASSERT_NE(toggle, nullptr);
    loop->tap(centreOf(toggle));
    tick();
    EXPECT_FALSE(VeltaAudio::isMusicEnabled());
    EXPECT_FALSE(VeltaAudio::isBackgroundMusicPlaying());

    // Back at the menu with music off: no theme, and the switch shows it off.
    kit::Engine::get().director().replaceScene(Navigation::create("SceneMenu"));
    // The old toggle belonged to the replaced scene, which is why it is looked up afresh from here
    // on. Index 0 shows music on and index 1 shows it off.
    tick();
    EXPECT_FALSE(VeltaAudio::isBackgroundMusicPlaying());
    ASSERT_EQ(musicToggle()->selectedIndex(), 1);
    run(1.5);
    loop->tap(centreOf(musicToggle()));
    tick();
    EXPECT_TRUE(VeltaAudio::isMusicEnabled());
    EXPECT_EQ(audio().music(), "sfx/theme.ogg");
    EXPECT_TRUE(VeltaAudio::isBackgroundMusicPlaying());
}

TEST_F(SceneMenuTest, MusicSwitchPressedWhileFrozenKeepsShowingTheSwitch) {
    startAtMenu();
    menu()->freeze(); // as while it leaves
    loop->tap(centreOf(musicToggle()));
    tick();
    // Setting and picture must stay in step: a switch that flipped its picture while the press was
    // ignored would show index 1 with the music still on.
    EXPECT_TRUE(VeltaAudio::isMusicEnabled());
    EXPECT_EQ(musicToggle()->selectedIndex(), 0);
}

struct MenuMove {
    std::string_view button;
    std::string_view screen;
};

// GoogleTest finds this through the type's namespace and uses it to name the parameter in failure
// messages, so it must stay in the same namespace as MenuMove.
void PrintTo(const MenuMove& m, std::ostream* os) { *os << m.button << " to " << m.screen; }

class SceneMenuMoveTest : public SceneMenuTest, public ::testing::WithParamInterface<MenuMove> {};

TEST_P(SceneMenuMoveTest, EachButtonLeavesOnceWithAClick) {
    startAtMenu();
    // Starts from a value other than 0, so that the 0 expected after the store button proves the
    // menu wrote it.
    CustomVar::CALLER_SCENE = 2;
    kit::Sprite* button = showing(GetParam().button);
    ASSERT_NE(button, nullptr);
    loop->tap(centreOf(button));
    // The first tap has to freeze the menu immediately; otherwise this one would play a second
    // click or start a second move.
    loop->tap(centreOf(button)); // a second tap in the same frame
    run(0.6);
    EXPECT_EQ(runningScreenName(), GetParam().screen);
    EXPECT_EQ(played("sfx/touch"), 1);
    if (GetParam().screen == "ScenePurchaseCoin") {
        EXPECT_EQ(CustomVar::CALLER_SCENE, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, SceneMenuMoveTest,
                         ::testing::Values(MenuMove{"gfx/SceneMenu/ButtonPlay1.png", "ScenePilihKarakter"},
                                           MenuMove{"gfx/SceneMenu/ButtonSetting1.png", "SceneSetting"},
                                           MenuMove{"gfx/SceneMenu/ButtonDailyReward2.png",
                                                    "SceneDailyBonus"},
                                           MenuMove{"gfx/SceneMenu/ButtonStore1.png", "ScenePurchaseCoin"}),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_F(SceneMenuTest, MoreAppsAsksTheHostAndStays) {
    startAtMenu();
    ASSERT_TRUE(tapPicture("gfx/SceneMenu/ButtonMoreApp1.png"));
    EXPECT_EQ(host().count(GlobalVar::CREATIVE_WRAPPER, "showMore"), 1);
    EXPECT_EQ(runningScreenName(), "SceneMenu");
}

TEST_F(SceneMenuTest, AMoveToAScreenThatCannotBeBuiltLeavesTheMenuUsable) {
    // The factory hands back a null scene, so the move begins as usual, with the menu frozen, and
    // then finds nothing to go to.
    Navigation::setStandIn("SceneSetting", [] { return kit::RefPtr<kit::Scene>(); });
    startAtMenu();
    ASSERT_TRUE(tapPicture("gfx/SceneMenu/ButtonSetting1.png"));
    run(1.5);
    EXPECT_EQ(runningScreenName(), "SceneMenu");
    EXPECT_FALSE(menu()->frozen());
    auto icon = [] {
        for (int n = 1; n <= 3; ++n) {
            if (showing("gfx/SceneMenu/Icon" + std::to_string(n) + ".png")) return n;
        }
        // No icon at all gives 0 both times, which fails the comparison below just as a stopped
        // cycle does.
        return 0;
    };
    const int before = icon();
    // One second is one step in a cycle of three, so a running cycle cannot have come back to the
    // same icon.
    run(1.0);
    EXPECT_NE(icon(), before); // the icon cycles again
    ASSERT_TRUE(tapPicture("gfx/SceneMenu/ButtonPlay1.png"));
    run(0.6);
    EXPECT_EQ(runningScreenName(), "ScenePilihKarakter");
}
