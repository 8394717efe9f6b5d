// The daily bonus wheel: one free spin per calendar day (a clock set back gives no second one), paid
// spins for 10 coins, every slot's prize stored, one spin at a time, a spin cut short by the app's
// death costing nothing without its prize, and the free-coins panel's differences on this screen.
#include "DishScreenFixture.h"

#include "scenes/menus/SceneDailyBonus.h"

#include "engine/base/Random.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/RecordingMessageBox.h"
#include "host/GlobalVar.h"

#include <cmath>

namespace {

constexpr std::string_view FREE_SPIN = "gfx/SceneDailyBonus/CircelButtonA1.png";
constexpr std::string_view PAID_SPIN = "gfx/SceneDailyBonus/CircelButtonB1.png";
constexpr std::string_view COVER = "gfx/SceneDailyBonus/CircelForeground.png";
constexpr std::string_view WHEEL = "gfx/SceneDailyBonus/Circel3.png";
constexpr std::string_view BACK = "gfx/ButtonBack1.png";
constexpr std::string_view COIN_PANEL = "gfx/PanelCoin.png";
constexpr kit::Vec2 spinButtonAt{321, 364};

// A whole spin: ten seconds of turning and two of showing the prize.
constexpr double wholeSpin = SceneDailyBonus::SPIN_SECONDS + 2.1;

class SceneDailyBonusTest : public DishScreenFixture {
protected:
    SceneDailyBonusTest() {
        CustomVar::setClock([this] { return today; });
    }

    // Launches with `koin` coins in the balance and the wheel on the stage, its opening over.
    void openWheel(int koin = 150) {
        Dish dish;
        dish.koin = koin;
        open(SceneDailyBonus::NAME, dish);
        h.wait(1.1);
    }
    // The wheel as the menu's button would open it again.
    void reopen() {
        showScreen(SceneDailyBonus::NAME);
        h.wait(1.1);
    }
    // Today's free spin was taken before the wheel opens (in the session's store, which the launch uses).
    void freeSpinTaken() {
        h.store().setInt("Y", today.year);
        h.store().setInt("M", today.month);
        h.store().setInt("D", today.day);
    }
    SceneDailyBonus* wheelScreen() { return dynamic_cast<SceneDailyBonus*>(runningScreen()); }

    // Seeds the shared generator so that the next spin lands on `slot`.
    void nextSpinLandsOn(int slot) {
        ASSERT_NE(slot, CustomVar::randomGetBonus) << "two spins in a row never share a slot";
        for (std::uint32_t seed = 1;; ++seed) {
            kit::Random r(seed);
            int n = r.uniformInt(0, 11);
            while (n == CustomVar::randomGetBonus)
                n = r.uniformInt(0, 11);
            if (n == slot) {
                h.engine().random().seed(seed);
                return;
            }
        }
    }
    void tapSpin() { tap(spinButtonAt); }
    // A turning wheel holds the screen: frozen, the back key does nothing; it frees the screen once
    // it has stopped.
    void expectTheTurningWheelHoldsTheScreen() {
        EXPECT_TRUE(wheelScreen()->frozen());
        h.back();
        EXPECT_EQ(h.sceneName(), SceneDailyBonus::NAME);
        h.wait(wholeSpin);
        EXPECT_FALSE(wheelScreen()->frozen());
    }

    bool freeSpinOffered() { return h.showsPicture(FREE_SPIN) && h.hidesPicture(PAID_SPIN); }
    bool paidSpinOffered() { return h.showsPicture(PAID_SPIN) && h.hidesPicture(FREE_SPIN); }
    float wheelTurn() { return std::fmod(picture(WHEEL)->rotation(), 360.0f); }

    CalendarDate today{2024, 5, 10};
};

} // namespace

TEST_F(SceneDailyBonusTest, AFreeSpinComesOncePerDayAndNotAgainWhenTheClockIsSetBack) {
    openWheel();
    ASSERT_TRUE(freeSpinOffered());
    EXPECT_EQ(picture(COVER)->opacity(), 0);
    nextSpinLandsOn(2);
    tapSpin();
    EXPECT_EQ(CustomVar::getKoin(), 150); // free
    EXPECT_FALSE(CustomVar::isDailyBonus());
    h.wait(SceneDailyBonus::SPIN_SECONDS + 1.4);
    EXPECT_TRUE(h.hidesPicture(PAID_SPIN)); // it comes 1.5 s after the wheel stops
    h.wait(0.2);
    EXPECT_TRUE(paidSpinOffered());
    EXPECT_EQ(picture(COVER)->opacity(), 255);

    // Each reopening on a day: is the free spin offered? A paid spin on a day set back must not
    // make that day's date the last bonus either.
    struct Visit {
        CalendarDate day;
        bool free;
        bool spinPaid;
    };
    const Visit visits[] = {
        {{2024, 5, 10}, false, false}, // the same day
        {{2024, 5, 9}, false, true},   // the clock set back, and a paid spin there
        {{2024, 5, 10}, false, false}, // forward again: the 10th has had its free spin
        {{2024, 5, 11}, true, false},  // the next day
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(std::to_string(v.day.month) + "-" + std::to_string(v.day.day));
        today = v.day;
        reopen();
        EXPECT_EQ(freeSpinOffered(), v.free);
        EXPECT_EQ(paidSpinOffered(), !v.free);
        if (!v.free) {
            EXPECT_EQ(picture(COVER)->opacity(), 255);
        }
        if (v.spinPaid) {
            const int before = CustomVar::getKoin();
            nextSpinLandsOn(CustomVar::randomGetBonus == 1 ? 3 : 1);
            tapSpin();
            EXPECT_EQ(CustomVar::getKoin(), before - SceneDailyBonus::SPIN_PRICE);
            h.wait(wholeSpin);
        }
    }
}

TEST_F(SceneDailyBonusTest, APaidSpinTakesTenCoinsAndCountsThemDown) {
    freeSpinTaken();
    openWheel(10); // exactly enough
    ASSERT_TRUE(paidSpinOffered());
    nextSpinLandsOn(3); // Tulang: no coins back
    tapSpin();
    EXPECT_EQ(CustomVar::getKoin(), 0);
    EXPECT_EQ(played("sfx/koin_banyak2"), 1);
    EXPECT_EQ(picture(COVER)->opacity(), 0); // the cover lifts while the wheel turns
    h.wait(0.55);
    EXPECT_TRUE(h.showsText("5"));
    h.wait(0.5);
    EXPECT_TRUE(h.showsText("0"));
    EXPECT_EQ(CustomVar::Koin, 0);
    h.wait(wholeSpin);
    EXPECT_EQ(CustomVar::getJumlahBahan(9), 5);
    EXPECT_EQ(CustomVar::getKoin(), 0);
}

TEST_F(SceneDailyBonusTest, APaidSpinShortOfCoinsSaysSoAndReturnsToTheMenu) {
    freeSpinTaken();
    openWheel(9);
    tapSpin();
    EXPECT_TRUE(wheelScreen()->frozen());
    h.wait(1.0);
    EXPECT_TRUE(h.showsText(PanelScene::TEXT_SHORT_OF_COINS));
    h.back(); // nothing while the message shows
    EXPECT_EQ(h.sceneName(), SceneDailyBonus::NAME);
    h.wait(1.1);
    EXPECT_EQ(h.sceneName(), "SceneMenu");
    EXPECT_EQ(CustomVar::getKoin(), 9);
    EXPECT_TRUE(h.expectStore("randomHadiah", "unset"));
    EXPECT_EQ(h.audio().timesPlayed("sfx/gear.ogg"), 0);
}

struct SlotPrize {
    int slot;
    int koin;   // coins paid, 0 for an ingredient
    int bahan;  // ingredient index, -1 for coins
    int jumlah; // servings added
    const char* picture;
};

void PrintTo(const SlotPrize& p, std::ostream* os) { *os << "slot " << p.slot; }

class SceneDailyBonusPrizeTest : public SceneDailyBonusTest,
                                 public ::testing::WithParamInterface<SlotPrize> {};

TEST_P(SceneDailyBonusPrizeTest, TheSlotUnderThePointerIsPaidAndStoredAsTheSpinStarts) {
    const SlotPrize& p = GetParam();
    openWheel(40);
    CustomVar::randomGetBonus = p.slot == 11 ? 10 : 11;
    CustomVar::setJumlahBahan(3, 7);
    int stock[CustomVar::JUMLAH_BAHAN];
    for (int i = 0; i < CustomVar::JUMLAH_BAHAN; ++i)
        stock[i] = CustomVar::getJumlahBahan(i);
    nextSpinLandsOn(p.slot);
    tapSpin();

    // Settled at once: the turning only shows it.
    EXPECT_TRUE(h.expectStore("randomHadiah", std::to_string(p.slot)));
    EXPECT_EQ(CustomVar::getKoin(), 40 + p.koin);
    for (int i = 0; i < CustomVar::JUMLAH_BAHAN; ++i)
        EXPECT_EQ(CustomVar::getJumlahBahan(i), stock[i] + (i == p.bahan ? p.jumlah : 0))
            << "ingredient " << i;
    EXPECT_EQ(CustomVar::randomGetBonus, p.slot);

    h.wait(SceneDailyBonus::SPIN_SECONDS + 0.1);
    EXPECT_NEAR(wheelTurn(), 30.0f * p.slot, 0.01f);
    EXPECT_EQ(played("sfx/tepuk_tangan1"), 1);
    h.wait(0.5);
    EXPECT_TRUE(h.showsPicture(p.picture, world({320, 365})));
    h.wait(1.0); // a coin prize has counted up in its second
    EXPECT_TRUE(h.showsText(std::to_string(40 + p.koin)));
    EXPECT_EQ(played("sfx/koin_banyak2"), p.koin > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wheel, SceneDailyBonusPrizeTest,
    ::testing::Values(SlotPrize{0, 20, -1, 0, "gfx/SceneKonfirmasiPembelian/Koin20.png"},
                      SlotPrize{1, 0, 0, 5, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan1.png"},
                      SlotPrize{2, 0, 3, 10, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan4.png"},
                      SlotPrize{3, 0, 9, 5, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan10.png"},
                      SlotPrize{4, 0, 2, 5, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan3.png"},
                      SlotPrize{5, 0, 4, 5, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan5.png"},
                      SlotPrize{6, 0, 6, 10, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan7.png"},
                      SlotPrize{7, 5, -1, 0, "gfx/SceneKonfirmasiPembelian/Koin5.png"},
                      SlotPrize{8, 0, 7, 5, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan8.png"},
                      SlotPrize{9, 0, 1, 5, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan2.png"},
                      SlotPrize{10, 0, 8, 10, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan9.png"},
                      SlotPrize{11, 0, 5, 5, "gfx/SceneKonfirmasiPembelian/DailyBonusBahan6.png"}),
    [](const auto& info) { return "Slot" + std::to_string(info.param.slot); });

TEST_F(SceneDailyBonusTest, TwoSpinsInARowNeverLandOnTheSameSlotAndTheFirstNeverOnTwentyCoins) {
    openWheel(1000);
    int last = CustomVar::randomGetBonus;
    ASSERT_EQ(last, 0);
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // Whatever the generator says first, a repeat of the last slot is drawn again.
        h.engine().random().seed(seed);
        tapSpin();
        const int slot = CustomVar::randomGetBonus;
        EXPECT_NE(slot, last) << "seed " << seed;
        last = slot;
        h.wait(wholeSpin);
        EXPECT_NEAR(wheelTurn(), 30.0f * slot, 0.01f);
    }
}

TEST_F(SceneDailyBonusTest, NothingStartsOrLeavesWhileTheWheelTurns) {
    openWheel();
    nextSpinLandsOn(2);
    tapSpin();
    h.wait(1.0);
    tapSpin(); // the free-spin button shows but is off
    EXPECT_TRUE(h.tapPicture(BACK));
    EXPECT_TRUE(h.tapPicture(COIN_PANEL));
    h.back();
    h.wait(SceneDailyBonus::SPIN_SECONDS); // the prize shows
    tapSpin();
    h.back();
    EXPECT_EQ(h.sceneName(), SceneDailyBonus::NAME);
    EXPECT_EQ(wheelScreen()->panelMode, 0);
    EXPECT_EQ(CustomVar::getJumlahBahan(3), 10); // one prize of ten Gurita
    EXPECT_EQ(CustomVar::getKoin(), 150);
    EXPECT_EQ(played("sfx/gear"), 1);
    EXPECT_EQ(played("sfx/touch"), 1);
    EXPECT_TRUE(h.audio().playingLoops().empty()); // the gear stopped with the wheel

    h.wait(1.2); // the prize has gone: input again
    h.back();
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMenu");
}

TEST_F(SceneDailyBonusTest, ASpinStartedDuringTheOpeningIsNotFreedByTheOpeningsEnd) {
    open(SceneDailyBonus::NAME);
    h.wait(0.3);
    nextSpinLandsOn(5);
    tapSpin();
    h.wait(1.0); // the opening ends meanwhile
    expectTheTurningWheelHoldsTheScreen();
    EXPECT_EQ(CustomVar::getJumlahBahan(4), 5);
}

struct CutShort {
    const char* name;
    bool free;
    int slot;
    int koinAfter; // from 50
    int bahan;     // the ingredient paid, -1 for none
    int stockAfter;
};

class SceneDailyBonusCutShortTest : public SceneDailyBonusTest,
                                    public ::testing::WithParamInterface<CutShort> {};

TEST_P(SceneDailyBonusCutShortTest, AnAppKilledWhileTheWheelTurnsKeepsThePrizeItPaidFor) {
    const CutShort& c = GetParam();
    if (!c.free) freeSpinTaken();
    openWheel(50);
    nextSpinLandsOn(c.slot);
    tapSpin();
    h.wait(4);
    ASSERT_TRUE(h.relaunch());
    h.wait(1);
    EXPECT_EQ(h.store().getInt("_jumlahKoin", -1), c.koinAfter);
    if (c.bahan >= 0) {
        EXPECT_EQ(CustomVar::getJumlahBahan(c.bahan), c.stockAfter);
    }
    EXPECT_TRUE(h.expectStore("randomHadiah", std::to_string(c.slot)));
    EXPECT_FALSE(CustomVar::isDailyBonus());
}

INSTANTIATE_TEST_SUITE_P(Spins, SceneDailyBonusCutShortTest,
                         ::testing::Values(CutShort{"FreeFiveCoins", true, 7, 55, -1, 0},
                                           CutShort{"PaidFiveCoins", false, 7, 45, -1, 0},
                                           CutShort{"FreeTenTelur", true, 10, 50, 8, 10},
                                           CutShort{"PaidTenTelur", false, 10, 40, 8, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDailyBonusTest, TheClaimOpensASecondAfterTheVideoAndNoSpinStartsMeanwhile) {
    openWheel();
    h.setHostAnswer(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable", true);
    ASSERT_TRUE(h.tapPicture(COIN_PANEL));
    h.wait(0.6);
    EXPECT_EQ(wheelScreen()->panelMode, 1);
    EXPECT_TRUE(h.showsPicture("gfx/SceneKonfirmasiPembelian/TextVideo.png", world({306, 365})));
    ASSERT_TRUE(h.tapPicture("gfx/SceneKonfirmasiPembelian/ButtonVideo1.png"));
    EXPECT_EQ(h.host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"), 1);
    h.wait(0.7); // the offer has gone, the claim is not there yet
    tapSpin();
    EXPECT_TRUE(h.expectStore("randomHadiah", "unset"));
    h.wait(0.4);
    EXPECT_EQ(wheelScreen()->panelMode, 2);
    h.back(); // claims
    EXPECT_EQ(CustomVar::getKoin(), 160);
    nextSpinLandsOn(6);
    tapSpin(); // the claim frees the screen at once; its closing must not free the turning wheel
    EXPECT_TRUE(h.expectStore("randomHadiah", "6"));
    h.wait(1.1);
    EXPECT_TRUE(h.showsText("160"));
    EXPECT_TRUE(h.hidesPicture("gfx/Coin.png")); // no coins fly for this claim
    expectTheTurningWheelHoldsTheScreen();
    EXPECT_EQ(CustomVar::getJumlahBahan(6), 10);
}

TEST_F(SceneDailyBonusTest, APaidSpinWhileAClaimStillCountsEndsOnTheTrueBalance) {
    freeSpinTaken();
    openWheel(150);
    h.setHostAnswer(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable", true);
    ASSERT_TRUE(h.tapPicture(COIN_PANEL));
    h.wait(0.6);
    ASSERT_TRUE(h.tapPicture("gfx/SceneKonfirmasiPembelian/ButtonVideo1.png"));
    h.wait(1.1);
    h.back(); // claims: 160, counted up over a second
    h.wait(0.35);
    nextSpinLandsOn(1); // no coins back
    tapSpin();
    EXPECT_EQ(CustomVar::getKoin(), 150);
    h.wait(1.2); // both counts are over
    EXPECT_EQ(CustomVar::Koin, 150);
    EXPECT_TRUE(h.showsText("150"));
}

TEST_F(SceneDailyBonusTest, AnOfferOpenedDuringTheOpeningKeepsTheWheelStillUntilItCloses) {
    open(SceneDailyBonus::NAME);
    h.wait(0.2);
    ASSERT_TRUE(h.tapPicture(COIN_PANEL));
    h.wait(1.0); // the opening ends behind the offer
    EXPECT_TRUE(wheelScreen()->frozen());
    tapSpin();
    EXPECT_TRUE(h.expectStore("randomHadiah", "unset"));
    h.back(); // closes the offer
    h.wait(0.6);
    tapSpin();
    EXPECT_FALSE(h.expectStore("randomHadiah", "unset"));
}

TEST_F(SceneDailyBonusTest, NoVideoSaysSoAndTheBackKeyClosesTheOffer) {
    openWheel();
    ASSERT_TRUE(h.tapPicture(COIN_PANEL));
    h.wait(0.6);
    h.back(); // closes the offer
    h.wait(0.6);
    EXPECT_EQ(wheelScreen()->panelMode, 0);
    EXPECT_EQ(h.sceneName(), SceneDailyBonus::NAME);
    ASSERT_TRUE(h.tapPicture(COIN_PANEL));
    h.wait(0.6);
    ASSERT_TRUE(h.tapPicture("gfx/SceneKonfirmasiPembelian/ButtonVideo1.png"));
    ASSERT_EQ(h.messages().messages().size(), 1u);
    EXPECT_EQ(h.messages().messages()[0].text, PanelScene::TEXT_NO_VIDEO);
    h.wait(0.6);
    EXPECT_FALSE(wheelScreen()->frozen());
    EXPECT_EQ(CustomVar::getKoin(), 150);
}
