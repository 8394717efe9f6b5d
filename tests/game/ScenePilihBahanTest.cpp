// The pantry: stock used and bought, grey choices, the coin count kept in memory until the screen
// is left, the video reward, and the two ways out (a new station, or back to the one beneath).
#include "SelectionFixture.h"

#include "scenes/selection/ScenePilihBahan.h"

namespace {

constexpr std::string_view PANTRY = "ScenePilihBahan";

// Shelves are numbered from 0 and pictures from 1, so shelf 3 uses Bahan4.png.
std::string shelfPicture(int i) { return "gfx/ScenePilihBahan/Bahan" + std::to_string(i + 1) + ".png"; }

class ScenePilihBahanTest : public SelectionTest {
protected:
    ScenePilihBahan* pantry = nullptr;
    // The tool code counts from 1: 3 is the pot, whose station is SceneMasakPanci, 2 the grill, 4
    // the blender and 5 the knife. It is set before the pantry opens because it decides which
    // shelves are grey and which station follows.
    void openPantry(int toolCode = 3) {
        CustomVar::selectedAlat = toolCode;
        pantry = dynamic_cast<ScenePilihBahan*>(openOverStation(PANTRY));
        ASSERT_NE(pantry, nullptr);
    }
    // Does not wait for anything; a test has to run the clock itself before it looks at a panel or
    // at the next screen.
    void tapBahan(int i) { tapPicture(shelfPicture(i)); }
};

} // namespace

TEST_F(ScenePilihBahanTest, ChoosingTheLastServingStoresZeroAtOnceAndOpensAFreshStation) {
    // A single serving is the edge case: it may still be chosen, and the stock goes to 0 with the
    // tap, before the wiggle or the fade.
    CustomVar::setJumlahBahan(3, 1);
    CustomVar::isChop = CustomVar::isFried = CustomVar::isChopFried = CustomVar::isSliced = true;
    openPantry(3);
    ASSERT_NE(probe::label("1"), nullptr);
    tapBahan(3);
    EXPECT_EQ(CustomVar::getJumlahBahan(3), 0);
    EXPECT_EQ(CustomVar::selectedBahan, 3);
    EXPECT_EQ(audio().timesPlayed("sfx/cring2.ogg"), 1);
    EXPECT_FALSE(probe::ofKind("ParticleSystem").empty());
    run(0.75); // the wiggle
    EXPECT_EQ(runningScreenName(), PANTRY);
    // The old dish's flags are cleared between 0.75 and 0.85 seconds after the tap, once the
    // wiggle is over and before the new station is built.
    run(0.1);
    EXPECT_FALSE(CustomVar::isChop || CustomVar::isFried || CustomVar::isChopFried || CustomVar::isSliced);
    run(0.5);
    EXPECT_TRUE(director().isTransitioning()); // a fade, not a pop
    run(0.6);
    EXPECT_EQ(runningScreenName(), "SceneMasakPanci");
    EXPECT_EQ(StandInPanci::log.built, 1);
    // One station built and a stack of one mean that the old station was dropped rather than left
    // paused under the new one.
    EXPECT_EQ(director().stackSize(), 1u); // the station beneath went with the pantry
}

TEST_F(ScenePilihBahanTest, TheNewStationIsTheToolAlreadyChosen) {
    CustomVar::setJumlahBahan(0, 2);
    openPantry(2);
    tapBahan(0);
    run(2);
    EXPECT_EQ(runningScreenName(), "SceneMasakBakaran");
}

TEST_F(ScenePilihBahanTest, ATapOnAnEmptyShelfOnlyOffersThePack) {
    // Plenty of coins, so that the panel asks about the purchase (mode 3) instead of saying that
    // the coins are short (mode 1).
    CustomVar::setKoin(500);
    openPantry();
    tapBahan(4);
    run(0.6);
    EXPECT_EQ(pantry->panelMode, 3);
    EXPECT_EQ(CustomVar::selectedBahan, -1);
    EXPECT_EQ(CustomVar::getJumlahBahan(4), 0);
    ASSERT_NE(probe::showing("gfx/SceneKonfirmasiPembelian/Bahan5.png"),
              nullptr); // the question for that pack
    // The expected place is given in the pantry's own coordinates and has to be converted, since
    // shownAt answers in world coordinates.
    EXPECT_EQ(probe::shownAt(probe::showing("gfx/SceneKonfirmasiPembelian/Bahan5.png")),
              pantry->convertToWorldSpace({306, 411}));
    EXPECT_EQ(runningScreenName(), PANTRY);
}

TEST_F(ScenePilihBahanTest, ABalanceEqualToThePriceBuysAPackOfFiveCountedDownOverASecond) {
    // Exactly the price: a balance of 60 pays for the pack and ends at 0.
    CustomVar::setKoin(60);
    openPantry();
    tapBahan(8); // Telur, 60 coins
    run(0.6);
    tapPicture("gfx/SceneKonfirmasiPembelian/ButtonYes1.png");
    EXPECT_EQ(CustomVar::getJumlahBahan(8), 5);
    EXPECT_EQ(storedKoin(), 0); // the pack and its price are stored together
    EXPECT_NE(probe::label("5"), nullptr);
    EXPECT_NEAR(shownKoin(), 60, 2); // a coin a tick
    // After half a second about 30 of the 60 coins have been counted off. The margin of 2 allows
    // for the ticks used by the taps.
    run(0.5);
    EXPECT_NEAR(shownKoin(), 30, 2);
    run(0.55);
    EXPECT_EQ(shownKoin(), 0);
    EXPECT_EQ(CustomVar::selectedBahan, -1); // bought, not chosen
    // The purchase alone chose nothing, so a second tap is needed; it takes one serving and leaves
    // 5 - 1 = 4.
    tapBahan(8);
    run(0.1);
    EXPECT_EQ(CustomVar::selectedBahan, 8);
    EXPECT_EQ(CustomVar::getJumlahBahan(8), 4);
    run(1.5);
    EXPECT_EQ(storedKoin(), 0);
}

TEST_F(ScenePilihBahanTest, ShortOfCoinsThePanelSaysSoWithOnlyClose) {
    // One coin below the price of 60, the nearest balance that must be refused.
    CustomVar::setKoin(59);
    openPantry();
    tapBahan(8);
    run(0.6);
    EXPECT_EQ(pantry->panelMode, 1);
    kit::Label* message = probe::label("Sorry, your coins aren't enough !");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->position(), kit::Vec2(306, 350));
    // With a panel open the back key closes it and the player stays in the pantry; without one it
    // leaves the screen.
    back(); // closes
    run(0.6);
    EXPECT_EQ(pantry->panelMode, 0);
    EXPECT_EQ(CustomVar::getJumlahBahan(8), 0);
    EXPECT_EQ(shownKoin(), 59);
    EXPECT_EQ(runningScreenName(), PANTRY);
}

TEST_F(ScenePilihBahanTest, EggAndBoneAreGreyForTheBlenderAndTheKnife) {
    for (int tool : {4, 5}) {
        // Both shelves are stocked, so the refusal comes from the tool and not from an empty
        // shelf. A tap on a grey shelf must neither use a serving, hence still 3, nor open a
        // panel.
        CustomVar::setJumlahBahan(8, 3);
        CustomVar::setJumlahBahan(9, 3);
        openPantry(tool);
        for (int i : {8, 9}) {
            auto* sprite = dynamic_cast<kit::Sprite*>(probe::showing(shelfPicture(i)));
            EXPECT_EQ(sprite->color(), ScenePilihBahan::GREY);
            tapBahan(i);
            run(0.6);
            EXPECT_EQ(CustomVar::getJumlahBahan(i), 3);
            EXPECT_EQ(pantry->panelMode, 0);
        }
        // A neighbouring shelf stays white under the same tools, so the grey follows the
        // ingredient and not the whole pantry.
        EXPECT_EQ(dynamic_cast<kit::Sprite*>(probe::showing(shelfPicture(7)))->color(),
                  kit::Color3B::white());
        back();
        run(0.1);
    }
}

TEST_F(ScenePilihBahanTest, HomeAndTheBackKeyPopWithoutAFadeAndStoreTheCount) {
    CustomVar::setKoin(100);
    openPantry();
    tapBahan(2); // Gingseng, 60: bought and then left at once, mid count
    run(0.6);
    tapPicture("gfx/SceneKonfirmasiPembelian/ButtonYes1.png");
    // The count takes a second, so at this moment the label is still well above the final 100 - 60
    // = 40.
    run(0.3);
    tapPicture("gfx/ButtonBack1.png");
    EXPECT_EQ(runningScreenName(), "SceneMasakPanci");
    EXPECT_FALSE(director().isTransitioning());
    EXPECT_EQ(StandInPanci::log.built, 0); // the same station, resumed
    EXPECT_EQ(storedKoin(), 40);           // the whole price, not what had been counted so far
    EXPECT_EQ(CustomVar::getJumlahBahan(2), 5);

    openPantry();
    // The reopened pantry starts from the stored balance, so the interrupted count is not
    // continued.
    EXPECT_EQ(shownKoin(), 40);
    back();
    EXPECT_EQ(runningScreenName(), "SceneMasakPanci");
    EXPECT_EQ(audio().timesPlayed("sfx/touch.ogg"), 3); // yes, home, back key
}

TEST_F(ScenePilihBahanTest, TwoPacksCannotSpendTheSameCoins) {
    CustomVar::setKoin(90);
    openPantry();
    tapBahan(1); // BuahNaga, 50
    run(0.6);
    tapPicture("gfx/SceneKonfirmasiPembelian/ButtonYes1.png");
    run(0.6);    // the panel is gone, the count still runs
    // The second purchase has to be judged against 90 - 50 = 40, not against the shown count,
    // which is still higher while it runs down.
    tapBahan(2); // Gingseng, 60: 40 left, not enough
    run(0.6);
    EXPECT_EQ(pantry->panelMode, 1);
    EXPECT_NE(probe::label("Sorry, your coins aren't enough !"), nullptr);
}

TEST_F(ScenePilihBahanTest, AWatchedVideoIsStoredAtOnceAndCountsTenCoinsUp) {
    CustomVar::setKoin(150);
    setVideoAvailable(true);
    openPantry();
    tapCoinPanel();
    run(0.6);
    EXPECT_EQ(pantry->panelMode, 1);
    tapPicture("gfx/SceneKonfirmasiPembelian/ButtonVideo1.png");
    run(0.6);
    EXPECT_EQ(host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"), 1);
    // The pantry stays frozen while the video plays, and the claim further down releases it.
    EXPECT_TRUE(pantry->frozen());
    HostCallbacks::onVideoFinished("1-1");
    run(0.6);
    EXPECT_EQ(pantry->panelMode, 2);
    back(); // claims
    EXPECT_FALSE(pantry->frozen());
    EXPECT_EQ(storedKoin(), 160);
    // One coin every tenth of a second: 151 after the first step and 160 after the tenth.
    for (int k = 1; k <= 10; ++k) {
        run(0.1);
        EXPECT_EQ(shownKoin(), 150 + k);
    }
    tapPicture("gfx/ButtonBack1.png");
    // The ten coins were stored with the claim, so leaving must keep 160 and not add the reward
    // again.
    EXPECT_EQ(storedKoin(), 160);
}

TEST_F(ScenePilihBahanTest, NoVideoShowsTheNoticeOnceAndChangesNothing) {
    setVideoAvailable(false);
    openPantry();
    tapCoinPanel();
    run(0.6);
    tapPicture("gfx/SceneKonfirmasiPembelian/ButtonVideo1.png");
    // A full second outlasts the half-second delay before a video request, so the count of 0 below
    // also rules out a late one.
    run(1);
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].title, "Information");
    EXPECT_EQ(pantry->panelMode, 0);
    EXPECT_FALSE(pantry->frozen());
    EXPECT_EQ(host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"), 0);
}
