// The kitchen wall: choosing a tool (to its station, or back to the knife's waiting pieces), grey
// tools, buying the grill, pot and oven with the coin count kept in memory, and the way home.
#include "SelectionFixture.h"

#include "scenes/selection/ScenePilihAlat.h"

namespace {

constexpr std::string_view WALL = "ScenePilihAlat";

// The position here is the tool number used throughout: 0 pan, 1 grill, 2 pot, 3 blender, 4 knife,
// 5 oven. Ownership uses the same number, whereas pilihanAlat holds the number plus one.
const char* const toolPicture[] = {"gfx/ScenePilihAlat/Teflon.png",     "gfx/ScenePilihAlat/Bakaran.png",
                                   "gfx/ScenePilihAlat/PanciDepan.png", "gfx/ScenePilihAlat/Blender.png",
                                   "gfx/ScenePilihAlat/Pisau.png",      "gfx/ScenePilihAlat/Oven.png"};

class ScenePilihAlatTest : public SelectionTest {
protected:
    // Refers to the wall opened last and does not own it; once that wall is left, it must not be
    // used until openWall has run again.
    ScenePilihAlat* wall = nullptr;
    void openWall() {
        // The wall is opened on top of a station, so leaving it can return there. Coins and owned
        // tools have to be set before this call, as the wall takes its count when it opens.
        wall = dynamic_cast<ScenePilihAlat*>(openOverStation(WALL));
        ASSERT_NE(wall, nullptr);
    }
    // Null when the picture is not showing, and pulses() dereferences it without a check, so ask
    // only while the wall is on the screen.
    kit::Sprite* tool(int index) { return dynamic_cast<kit::Sprite*>(probe::showing(toolPicture[index])); }
    void tapTool(int index) { tapPicture(toolPicture[index]); }
    // Watches the scale for 90 ticks, about a second and a half, and so moves the game on by that
    // much. The starting bounds of 10 and 0 give way to real scales on the first tick; a tool
    // resting at one scale then gives a difference of 0, which is not a pulse.
    bool pulses(int index) {
        float lo = 10, hi = 0;
        for (int i = 0; i < 90; ++i) {
            loop->runTicks(1, false);
            lo = std::min(lo, tool(index)->scale());
            hi = std::max(hi, tool(index)->scale());
        }
        return hi - lo > 0.01f;
    }
};

struct ChoiceCase {
    const char* label;
    int tool;
    // Written without its extension; the test adds ".ogg" when it looks the sound up.
    std::string_view sound;
    double animTime;
    std::string_view station;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.label << " (tool " << c.tool << ") to " << c.station;
}

class ScenePilihAlatChoice : public ScenePilihAlatTest, public ::testing::WithParamInterface<ChoiceCase> {};

} // namespace

TEST_P(ScenePilihAlatChoice, AChosenToolPlaysItsAnimationThenFadesToItsStation) {
    const ChoiceCase& c = GetParam();
    // Grill, pot and oven must be owned, or the tap would offer them for sale instead of choosing
    // them.
    CustomVar::setStatusBeliAlat(1);
    CustomVar::setStatusBeliAlat(2);
    CustomVar::setStatusBeliAlat(5);
    CustomVar::setKoin(123);
    openWall();
    tapTool(c.tool);
    EXPECT_EQ(audio().timesPlayed(std::string(c.sound) + ".ogg"), 1);
    EXPECT_TRUE(wall->frozen());
    // The expected time is narrowed to float first, since a value such as 0.9 differs between
    // float and double.
    EXPECT_FLOAT_EQ(wall->animTime, static_cast<float>(c.animTime));
    // For the pan: the choice is stored by 1.5 seconds, the fade is running at 2.0 and the station
    // is up at 2.6. The stored code is the tool number plus one, so the oven, 5, gives 6.
    run(c.animTime);
    EXPECT_EQ(CustomVar::pilihanAlat, c.tool + 1);
    EXPECT_EQ(storedKoin(), 123);
    run(0.5);
    EXPECT_TRUE(director().isTransitioning());
    run(0.6);
    EXPECT_EQ(runningScreenName(), c.station);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ScenePilihAlatChoice,
    ::testing::Values(ChoiceCase{"Pan", 0, "sfx/wajan", 1.5, "SceneMasakTeflon"},
                      ChoiceCase{"Grill", 1, "sfx/alat_bakaran", 1.0, "SceneMasakBakaran"},
                      ChoiceCase{"Pot", 2, "sfx/panci", 1.2, "SceneMasakPanci"},
                      ChoiceCase{"Blender", 3, "sfx/alat_blender", 0.9, "SceneMasakBlender"},
                      ChoiceCase{"Knife", 4, "sfx/pisau", 1.5, "SceneMasakPisau"},
                      ChoiceCase{"Oven", 5, "sfx/bel_oven", 0.8, "SceneMasakOven"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ScenePilihAlatTest, AfterSlicingOnlyThePanPotAndBlenderTakeTheCutPiecesBack) {
    CustomVar::isSliced = true;
    // Grill and oven are owned here, so their grey comes from the slicing. The pot is not bought
    // and still stays white: grey means not usable now, not unpaid.
    CustomVar::setStatusBeliAlat(1);
    CustomVar::setStatusBeliAlat(5);
    openWall();
    for (int t : {1, 4, 5})
        EXPECT_EQ(tool(t)->color(), ScenePilihAlat::GREY) << t;
    for (int t : {0, 2, 3})
        EXPECT_EQ(tool(t)->color(), kit::Color3B::white()) << t;
    EXPECT_EQ(dynamic_cast<kit::Sprite*>(probe::showing("gfx/ScenePilihAlat/BakaranGarpu.png"))->color(),
              ScenePilihAlat::GREY);
    tapTool(5); // grey: nothing
    tapTool(4);
    run(2);
    EXPECT_EQ(runningScreenName(), WALL);
    EXPECT_FALSE(wall->frozen());

    tapTool(0);
    // The pan's own station would be SceneMasakTeflon. Ending on the station beneath, with nothing
    // built and no fade, shows that the wall was popped, so the cut pieces waiting there are kept.
    run(2.1);
    EXPECT_EQ(runningScreenName(), "SceneMasakPanci"); // the station that pushed the wall
    EXPECT_EQ(StandInPanci::log.built, 0);
    EXPECT_FALSE(director().isTransitioning());
    EXPECT_EQ(CustomVar::pilihanAlat, 1);
}

TEST_F(ScenePilihAlatTest, AnEggOrABoneCannotBeBlendedOrCut) {
    for (int bahan : {8, 9}) {
        CustomVar::selectedBahan = bahan;
        // Cleared so that the grey can come from the ingredient alone, because frying greys the
        // knife as well.
        CustomVar::isFried = false;
        openWall();
        EXPECT_EQ(tool(3)->color(), ScenePilihAlat::GREY);
        EXPECT_EQ(tool(4)->color(), ScenePilihAlat::GREY);
        EXPECT_EQ(dynamic_cast<kit::Sprite*>(probe::showing("gfx/ScenePilihAlat/BlenderTutup.png"))->color(),
                  ScenePilihAlat::GREY);
        EXPECT_EQ(tool(0)->color(), kit::Color3B::white());
        // The blender is free and would pulse otherwise; being grey takes that away.
        EXPECT_FALSE(pulses(3));
        EXPECT_TRUE(pulses(0));
        // Returns to the station, so the next round opens its wall from the same starting point.
        back();
    }
    CustomVar::selectedBahan = 4;
    CustomVar::isFried = true; // and fried food is not cut
    openWall();
    EXPECT_EQ(tool(4)->color(), ScenePilihAlat::GREY);
    EXPECT_EQ(tool(3)->color(), kit::Color3B::white());
}

TEST_F(ScenePilihAlatTest, ABalanceEqualToThePriceMayBuyThoughTheToolDoesNotPulse) {
    // The two rules differ at exactly the price: pulsing needs 270 < 270, which is false, while
    // buying needs only that the balance is not short.
    CustomVar::setKoin(270);
    openWall();
    EXPECT_FALSE(pulses(2)); // the pot costs 270: not below the balance
    EXPECT_TRUE(pulses(0));
    tapTool(2);
    run(0.6);
    EXPECT_EQ(wall->panelMode, 3);
    EXPECT_NE(probe::label("Are you sure to buy this item?"), nullptr);
    tapPicture("gfx/SceneKonfirmasiPembelian/ButtonYes1.png");
    EXPECT_TRUE(CustomVar::getStatusBeliAlat(2));
    EXPECT_EQ(storedKoin(), 0);           // the pot and its price are stored together
    EXPECT_EQ(runningScreenName(), WALL); // bought, not chosen
    // The price is stored at once, but the shown count takes two seconds to run down to 0.
    run(2.1);
    EXPECT_EQ(shownKoin(), 0);
    // A tag sold during this visit has faded to opacity 0, whereas a wall opened with the tool
    // already owned hides its tag through visibility.
    EXPECT_EQ(probe::showing("gfx/ScenePilihAlat/Harga3.png")->opacity(), 0);
    EXPECT_TRUE(pulses(2)); // owned now
    tapTool(2);             // a second tap chooses it
    run(2);
    EXPECT_EQ(storedKoin(), 0);
    EXPECT_EQ(CustomVar::pilihanAlat, 3);
}

// The pan, the blender and the knife cost nothing: they pulse with an empty purse too, and after the
// whole balance went on a tool; a tool for sale that cannot be paid for does not.
TEST_F(ScenePilihAlatTest, FreeToolsPulseWhateverTheBalance) {
    struct Case {
        const char* name;
        int coins;
        bool buyThePot;
    };
    for (const Case& c :
         {Case{"an empty purse", 0, false}, Case{"the whole balance on the pot", 270, true}}) {
        SCOPED_TRACE(c.name);
        CustomVar::setKoin(c.coins);
        openWall();
        if (c.buyThePot) {
            tapTool(2);
            run(0.6);
            tapPicture("gfx/SceneKonfirmasiPembelian/ButtonYes1.png");
            // Long enough for the two-second count to reach 0, which the check below requires.
            run(2.6);
        }
        ASSERT_EQ(shownKoin(), 0);
        for (int free : {0, 3, 4})
            EXPECT_TRUE(pulses(free)) << toolPicture[free];
        EXPECT_FALSE(pulses(1)); // the grill is for sale
        EXPECT_EQ(pulses(2), c.buyThePot);
    }
}

TEST_F(ScenePilihAlatTest, ShortOfCoinsNothingIsBoughtAndNothingChanges) {
    // One coin less than 300, and too little for the grill; the panel then comes up in mode 1
    // rather than as the purchase question in mode 3.
    CustomVar::setKoin(299);
    openWall();
    tapTool(1);
    run(0.6);
    EXPECT_EQ(wall->panelMode, 1);
    EXPECT_NE(probe::label("Sorry, your coins aren't enough !"), nullptr);
    back();
    run(0.6);
    EXPECT_FALSE(CustomVar::getStatusBeliAlat(1));
    EXPECT_EQ(shownKoin(), 299);
    EXPECT_TRUE(probe::showing("gfx/ScenePilihAlat/Harga1.png")->isVisible());
}

TEST_F(ScenePilihAlatTest, HomeAndTheBackKeyPopWithoutAFadeAndStoreTheCount) {
    CustomVar::setKoin(400);
    openWall();
    tapTool(5); // the oven, 350
    run(0.6);
    tapPicture("gfx/SceneKonfirmasiPembelian/ButtonYes1.png");
    // The stored balance is already 400 - 350 = 50, while the shown count is still on its way down
    // from 400. Leaving now must not write the half-counted value back.
    run(1.0); // half counted down
    EXPECT_GT(shownKoin(), 50);
    back();
    EXPECT_EQ(runningScreenName(), "SceneMasakPanci");
    EXPECT_FALSE(director().isTransitioning());
    EXPECT_EQ(storedKoin(), 50); // the whole price

    openWall();
    EXPECT_EQ(shownKoin(), 50);
    // The tags do not follow the tool numbers: 1 belongs to the grill, 2 to the oven and 3 to the
    // pot.
    EXPECT_FALSE(probe::showing("gfx/ScenePilihAlat/Harga2.png")->isVisible()); // owned
    tapPicture("gfx/ButtonBack1.png");
    EXPECT_EQ(runningScreenName(), "SceneMasakPanci");
    EXPECT_EQ(StandInPanci::log.built, 0);
}

TEST_F(ScenePilihAlatTest, AWatchedVideoPaysTenCoinsStoredAtOnceAndCountedUp) {
    CustomVar::setKoin(20);
    setVideoAvailable(true);
    openWall();
    tapCoinPanel();
    run(0.6);
    tapPicture("gfx/SceneKonfirmasiPembelian/ButtonVideo1.png");
    run(1.0);
    // Unlike the menu, the wall freezes until the host reports back, so the tap on the pan below
    // must neither choose it nor play its sound.
    EXPECT_TRUE(wall->frozen()); // waiting for the host
    tapTool(0);
    EXPECT_EQ(audio().timesPlayed("sfx/wajan.ogg"), 0);
    HostCallbacks::onVideoFinished("1-1");
    run(0.6);
    EXPECT_EQ(wall->panelMode, 2);
    tapPicture("gfx/SceneKonfirmasiPembelian/ButtonClaim1.png");
    // 20 + 10 is stored with the claim; the label needs about another second to get there.
    EXPECT_EQ(storedKoin(), 30);
    run(1.1);
    EXPECT_EQ(shownKoin(), 30);
    EXPECT_TRUE(CustomVar::_firstPilihAlat == false);
    back();
    // Leaving stores the count once more, and it must still be 30, with the reward neither lost
    // nor paid twice.
    EXPECT_EQ(storedKoin(), 30);
}
