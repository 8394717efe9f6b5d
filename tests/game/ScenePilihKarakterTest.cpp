/*
 * Drives the monster selection screen with taps, key presses and simulated time, then checks the
 * stored choice, the coin balance, the open panel and the scene that follows. Each test prepares
 * the store before the screen is created, so that it opens on known values. A tap on an owned
 * monster leads to the pan, a tap on another one to a purchase question or a too-few-coins
 * message, and a watched video to a claim. Coins are stored at once while the counter on screen
 * catches up, so the tests check the two separately.
 */
#include "scenes/selection/ScenePilihKarakter.h"

#include "PanelTestFixture.h"

namespace {

constexpr std::string_view MARK = "gfx/ScenePilihKarakter/ButtonSelected1.png";

class ScenePilihKarakterTest : public PanelScreenTest {
protected:
    // Registered in the constructor, so the replacements are in place before a test body opens its
    // first scene.
    ScenePilihKarakterTest() { registerStandIns<StandInMenu, StandInTeflon>(); }

    // A fresh install (150 coins, Clubpon and Domon owned) with `coins` in the store.
    void startWith(int coins) {
        // Seeding comes before setKoin, or the 150 starting coins would replace `coins`; both come
        // before the scene is created, so it opens on these values.
        start();
        CustomVar::seedFirstRun();
        CustomVar::setKoin(coins);
        kit::Engine::get().director().replaceScene(Navigation::create("ScenePilihKarakter"));
        tick();
        ASSERT_EQ(runningScreenName(), "ScenePilihKarakter");
        run(0.8);
    }
    // Null once another screen runs, so dereference it only while this one is up.
    ScenePilihKarakter* screen() { return dynamic_cast<ScenePilihKarakter*>(runningScreen()); }
    kit::Sprite* monster(int i) {
        return showing("gfx/ScenePilihKarakter/" + std::string(CustomVar::namaMonster[i]) + ".png");
    }
    void tapMonster(int i) {
        ASSERT_NE(monster(i), nullptr);
        loop->tap(centreOf(monster(i)));
        tick();
    }
    // Walks from the offer to the open claim panel (mode 2) and leaves the claim to the caller.
    // The video has to be requested by its button first: a report without a request opens nothing.
    void watchVideo() {
        setVideoAvailable(true);
        ASSERT_TRUE(tapPicture(COIN_PANEL));
        run(0.6);
        ASSERT_TRUE(tapPicture(VIDEO_BUTTON));
        run(1.1);
        finishVideo();
        run(0.6);
        ASSERT_EQ(screen()->panelMode, 2);
    }
};

} // namespace

TEST_F(ScenePilihKarakterTest, CaptionsShowNamesOfOwnedMonstersAndPricesOfTheOthers) {
    startWith(150);
    for (int i = 0; i < CustomVar::JUMLAH_MONSTER; ++i) {
        const std::string name = CustomVar::namaMonster[i];
        const bool owned = i < 2;
        SCOPED_TRACE(name);
        EXPECT_EQ(showing("gfx/ScenePilihKarakter/Button" + name + "Nama1.png") != nullptr, owned);
        EXPECT_EQ(showing("gfx/ScenePilihKarakter/Button" + name + "Harga1.png") != nullptr, !owned);
    }
    EXPECT_EQ(coinText(), "150");
}

TEST_F(ScenePilihKarakterTest, TheGridStandsThreeByTwoWithTheMonstersOnTheirPlates) {
    startWith(150);
    const float y = static_cast<float>(CustomVar::jarakY);
    // Feet are compared without jarakY, plate centres with it: monster 0 stands at y 400 and its
    // plate is centred at 370 + jarakY.
    const kit::Vec2 feet[] = {{125, 400}, {320, 400}, {515, 400}, {125, 175}, {320, 175}, {515, 175}};
    std::vector<kit::Sprite*> plates = allShowing("gfx/ScenePilihKarakter/PanelHargaNama.png");
    ASSERT_EQ(plates.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        kit::Rect box = monster(i)->boundingBox();
        EXPECT_FLOAT_EQ(box.midX(), feet[i].x);
        EXPECT_FLOAT_EQ(box.minY(), feet[i].y); // anchored at its feet
        EXPECT_EQ(centreOf(plates[static_cast<std::size_t>(i)]), (kit::Vec2{feet[i].x, feet[i].y - 30 + y}));
    }
}

TEST_F(ScenePilihKarakterTest, TheSelectionMarkIsHiddenOnEntryAndShownOnTheChosenPlate) {
    start();
    CustomVar::seedFirstRun();
    // startWith would open the screen too early: the choice has to be stored before creation to
    // show that a remembered monster gets no mark.
    CustomVar::setSelectedMonster(1);
    kit::Engine::get().director().replaceScene(Navigation::create("ScenePilihKarakter"));
    tick();
    EXPECT_EQ(showing(MARK), nullptr);
    tapMonster(0);
    kit::Sprite* mark = showing(MARK);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(centreOf(mark), (kit::Vec2{125 + 75, 370 + static_cast<float>(CustomVar::jarakY)}));
}

TEST_F(ScenePilihKarakterTest, ChoosingAnOwnedMonsterStoresItStopsTheMusicAndOpensThePan) {
    startWith(150);
    ASSERT_EQ(audio().music(), "");
    VeltaAudio::playMainTheme();
    tapMonster(1);
    EXPECT_EQ(CustomVar::getSelectedMonster(), 1);
    // The taste group, which happens to equal the index here; monster 2, for one, has group 0.
    EXPECT_EQ(CustomVar::jenisMonster, 1);
    EXPECT_EQ(played("sfx/monster2_idle"), 1);
    EXPECT_TRUE(screen()->frozen());
    // The change to the pan is bracketed: still here with the theme 1.2 s after the tap, gone by
    // 1.3 s.
    run(1.2);
    EXPECT_EQ(runningScreenName(), "ScenePilihKarakter");
    EXPECT_EQ(audio().music(), "sfx/theme.ogg");
    run(0.1);
    EXPECT_EQ(runningScreenName(), "SceneMasakTeflon");
    EXPECT_TRUE(audio().music() == "sfx/gameplay1.ogg" || audio().music() == "sfx/gameplay2.ogg")
        << audio().music();
    EXPECT_EQ(StandInTeflon::log.built, 1);
}

TEST_F(ScenePilihKarakterTest, TasteGroupFollowsTheMonster) {
    startWith(1000);
    // With all six owned, a tap chooses at once instead of asking about a purchase. The scene is
    // reopened for each monster because a choice freezes the screen.
    for (int i = 0; i < 6; ++i)
        CustomVar::setStatusBeliMonster(i);
    const int group[] = {0, 1, 0, 1, 1, 0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        kit::Engine::get().director().replaceScene(Navigation::create("ScenePilihKarakter"));
        tick();
        tapMonster(i);
        EXPECT_EQ(CustomVar::jenisMonster, group[i]);
    }
}

TEST_F(ScenePilihKarakterTest, ATouchThatBeginsOnAMonsterAndEndsAnywhereChoosesIt) {
    startWith(150);
    // Only the press lies on the monster. The result is read after the release, so the test leaves
    // open which of the two makes the choice.
    loop->touchDown(centreOf(monster(0)));
    tick();
    loop->touchMove({600, 1000});
    tick();
    loop->touchUp({600, 1000});
    tick();
    EXPECT_EQ(CustomVar::getSelectedMonster(), 0);
    EXPECT_NE(showing(MARK), nullptr);
}

TEST_F(ScenePilihKarakterTest, ATouchOutsideEveryMonsterDoesNothing) {
    startWith(150);
    loop->tap({5, 300 + static_cast<float>(CustomVar::jarakY)}); // left of the grid
    tick();
    EXPECT_EQ(played("sfx/touch"), 0);
    EXPECT_FALSE(screen()->frozen());
    EXPECT_EQ(screen()->panelMode, 0);
}

// Balance, ownership and choice are stored by the tap on yes, while the label runs down: above 0
// after 0.5 s, 0 after 1 s, and the pan is open by 1.4 s.
TEST_F(ScenePilihKarakterTest, BuyingWithExactlyThePriceLeavesZeroCountedDownInOneSecond) {
    startWith(150); // Gigon's price
    tapMonster(2);
    ASSERT_EQ(screen()->panelMode, 3);
    EXPECT_NE(labelShowing(PanelScene::TEXT_QUESTION), nullptr);
    run(0.6);
    ASSERT_TRUE(tapPicture(YES_BUTTON));
    EXPECT_EQ(CustomVar::getKoin(), 0);
    EXPECT_TRUE(CustomVar::getStatusBeliMonster(2));
    EXPECT_EQ(CustomVar::getSelectedMonster(), 2);
    EXPECT_EQ(played("sfx/koin_banyak2"), 1);
    run(0.5);
    EXPECT_GT(std::stoi(coinText()), 0);
    run(0.5);
    EXPECT_EQ(coinText(), "0");
    run(0.4);
    EXPECT_EQ(runningScreenName(), "SceneMasakTeflon");
}

TEST_F(ScenePilihKarakterTest, NoDoesNotBuy) {
    startWith(500);
    tapMonster(5);
    run(0.6);
    ASSERT_TRUE(tapPicture(NO_BUTTON));
    run(0.6);
    EXPECT_EQ(CustomVar::getKoin(), 500);
    EXPECT_FALSE(CustomVar::getStatusBeliMonster(5));
    EXPECT_EQ(screen()->panelMode, 0);
    EXPECT_FALSE(screen()->frozen());
}

TEST_F(ScenePilihKarakterTest, WithTooFewCoinsTheMessagePopsUpForTwoSecondsAndNothingIsStored) {
    startWith(149);
    tapMonster(2);
    // The message isn't a panel: the mode stays 0 although the screen freezes.
    EXPECT_EQ(screen()->panelMode, 0);
    EXPECT_TRUE(screen()->frozen());
    run(1.0);
    kit::Label* message = labelShowing(PanelScene::TEXT_SHORT_OF_COINS);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(onScreen(message));
    EXPECT_FLOAT_EQ(message->scale(), 1.0f);
    tapMonster(0); // refused while the message shows
    EXPECT_EQ(CustomVar::getSelectedMonster(), 0);
    EXPECT_EQ(showing(MARK), nullptr);
    run(1.1);
    EXPECT_FALSE(screen()->frozen());
    EXPECT_EQ(CustomVar::getKoin(), 149);
    EXPECT_FALSE(CustomVar::getStatusBeliMonster(2));
}

TEST_F(ScenePilihKarakterTest, AClaimedVideoCountsUpToTheStoredBalance) {
    startWith(150);
    watchVideo();
    ASSERT_TRUE(tapPicture(CLAIM_BUTTON));
    EXPECT_EQ(CustomVar::getKoin(), 160);
    // Collects each new reading once; 150 to 160 inclusive makes the 11 expected entries, so a
    // skipped coin would show up as a shorter list.
    std::vector<std::string> shown{coinText()};
    for (int t = 0; t < 70; ++t) {
        tick();
        if (coinText() != shown.back()) shown.push_back(coinText());
    }
    EXPECT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown.back(), "160");
    EXPECT_FALSE(screen()->frozen());
}

TEST_F(ScenePilihKarakterTest, ASecondTapOnTheClaimPaysNothingMore) {
    startWith(150);
    watchVideo();
    // Kept from before the first tap, since the button moves off afterwards and the second tap
    // must hit the same spot.
    kit::Vec2 at = centreOf(showing(CLAIM_BUTTON));
    loop->tap(at);
    tick();
    loop->tap(at); // the button has barely started to slide away
    tick();
    EXPECT_EQ(CustomVar::getKoin(), 160);
    run(1.5);
    EXPECT_EQ(coinText(), "160");
}

TEST_F(ScenePilihKarakterTest, ChoosingRightAfterAPurchaseCannotBeInterrupted) {
    startWith(150);
    tapMonster(2);
    run(0.6);
    ASSERT_TRUE(tapPicture(YES_BUTTON));
    run(0.7); // past the panel's own 0.5 s unfreeze
    EXPECT_TRUE(screen()->frozen());
    // The pan hasn't opened yet at 0.7 s; if the panel's unfreeze had ended the freeze of the
    // choice, this tap would store monster 0.
    tapMonster(0);
    run(1.0);
    EXPECT_EQ(CustomVar::getSelectedMonster(), 2);
    EXPECT_EQ(StandInTeflon::log.built, 1);
}

struct BackCase {
    std::string_view name;
    int panelKind; // 0 none, 1 offer, 2 claim, 3 purchase question
    int coinsAfter;
    std::string_view screenAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BackCase.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name << ": back to " << c.screenAfter << " with " << c.coinsAfter << " coins";
}

class ScenePilihKarakterBackTest : public ScenePilihKarakterTest,
                                   public ::testing::WithParamInterface<BackCase> {};

TEST_P(ScenePilihKarakterBackTest, BackKeyClosesWhatIsOpen) {
    const BackCase& c = GetParam();
    startWith(300);
    switch (c.panelKind) {
    // No extra wait follows, here or in case 3, so back comes right after the panel is asked for.
    case 1:
        ASSERT_TRUE(tapPicture(COIN_PANEL));
        break;
    case 2:
        // Back on the claim panel takes the reward rather than dropping it: 300 + 10 = 310.
        watchVideo();
        break;
    case 3:
        tapMonster(3);
        break;
    default:
        break;
    }
    back();
    run(1.5);
    EXPECT_EQ(CustomVar::getKoin(), c.coinsAfter);
    EXPECT_EQ(runningScreenName(), c.screenAfter);
    EXPECT_FALSE(CustomVar::getStatusBeliMonster(3));
    // Once the menu has opened screen() is null, so these checks run only if the selection screen
    // stayed.
    if (c.screenAfter == "ScenePilihKarakter") {
        EXPECT_EQ(screen()->panelMode, 0);
        EXPECT_FALSE(screen()->frozen());
        EXPECT_FALSE(onScreen(showing(PANEL, false)));
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ScenePilihKarakterBackTest,
                         ::testing::Values(BackCase{"NoPanel", 0, 300, "SceneMenu"},
                                           BackCase{"VideoOffer", 1, 300, "ScenePilihKarakter"},
                                           BackCase{"RewardClaim", 2, 310, "ScenePilihKarakter"},
                                           BackCase{"PurchaseQuestion", 3, 300, "ScenePilihKarakter"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenePilihKarakterTest, HomeLeavesForTheMenuWithTheMusicPlaying) {
    startWith(150);
    VeltaAudio::playMainTheme();
    ASSERT_TRUE(tapPicture("gfx/ButtonHome1.png"));
    run(0.6);
    EXPECT_EQ(runningScreenName(), "SceneMenu");
    EXPECT_EQ(audio().music(), "sfx/theme.ogg");
}

TEST_F(ScenePilihKarakterTest, AStrayVideoReportOpensNothing) {
    startWith(150);
    // No video was asked for, so the report must not open a claim panel that would pay coins.
    finishVideo();
    run(0.6);
    EXPECT_EQ(screen()->panelMode, 0);
    EXPECT_FALSE(screen()->frozen());
    EXPECT_FALSE(onScreen(showing(PANEL, false)));
}
