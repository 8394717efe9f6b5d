#include "framework/PanelScene.h"

#include "PanelTestFixture.h"
#include "engine/scene/ColorLayer.h"

namespace {

// A screen with nothing but the panel and a coin counter, in whatever style a case asks for.
class PanelTestScreen : public PanelScene {
public:
    static constexpr std::string_view NAME = "PanelTestScreen";
    // Static because the scene factory takes no arguments: build() reads the style while the
    // screen is being made, so it must be set before the scene is created.
    static inline PanelStyle style;
    static inline bool affordable = true;
    static inline int hiddenCalls = 0;
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<PanelTestScreen>(); }

    void ButtonYesCallback() override { hidePanelKonfirmasi(); }
    using PanelScene::setPanelKind;

protected:
    bool build() override {
        buildPanel(style);
        buildCoinCounter({550, static_cast<float>(CustomVar::jarakY) + 802});
        // The shown count starts from the stored balance, so coins must be stored before this
        // screen is built.
        CustomVar::Koin = CustomVar::getKoin();
        coinCounter.show(CustomVar::Koin);
        return true;
    }
    bool onTouchBegan(const kit::Touch& touch) override {
        offerVideoAt(convertToNodeSpace(touch.location));
        return true;
    }
    bool canAffordPurchase() const override { return affordable; }
    void afterPanelHidden() override { ++hiddenCalls; }
};

// The same screen waiting for the host's video report.
class PanelVideoScreen : public PanelTestScreen, public VideoRewardScene {
public:
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<PanelVideoScreen>(); }
    void showPanelKonfirmasi() override { PanelScene::showPanelKonfirmasi(); }
};

class PanelSceneTest : public PanelScreenTest {
protected:
    PanelSceneTest() {
        // Statics outlive a test, so they are reset here to keep one case from leaking into the
        // next.
        PanelTestScreen::style = {};
        PanelTestScreen::affordable = true;
        PanelTestScreen::hiddenCalls = 0;
    }
    void open(const PanelStyle& style, int coins = 150, bool waitsForHost = true) {
        PanelTestScreen::style = style;
        Navigation::setStandIn(PanelTestScreen::NAME,
                               waitsForHost ? &PanelVideoScreen::scene : &PanelTestScreen::scene);
        start();
        // The balance goes in after the launch but before the scene is created, because build()
        // copies it into the counter.
        CustomVar::setKoin(coins);
        kit::Engine::get().director().replaceScene(Navigation::create(PanelTestScreen::NAME));
        tick();
    }
    PanelTestScreen* screen() { return dynamic_cast<PanelTestScreen*>(runningScreen()); }
    // Offer, video button, the video asked for.
    void askForVideo() {
        setVideoAvailable(true);
        ASSERT_TRUE(tapPicture(COIN_PANEL));
        run(0.6);
        ASSERT_TRUE(tapPicture(VIDEO_BUTTON));
        run(0.6);
    }
};

} // namespace

TEST_F(PanelSceneTest, ARewardThatOnlyStepsTheShownCountLeavesTheStoreAlone) {
    PanelStyle s;
    s.payment = RewardPayment::ShownOnly;
    s.claim = ClaimHold::UnfreezesAtOnce;
    open(s, 40);
    askForVideo();
    finishVideo();
    run(0.6);
    ASSERT_TRUE(tapPicture(CLAIM_BUTTON));
    EXPECT_FALSE(screen()->frozen());
    run(1.1);
    // The reward of 10 raises only the running count, 40 to 50, while the stored balance stays at
    // 40.
    EXPECT_EQ(CustomVar::Koin, 50);
    EXPECT_EQ(coinText(), "50");
    EXPECT_EQ(CustomVar::getKoin(), 40);
}

TEST_F(PanelSceneTest, AClaimOnATimerOpensWithoutTheHostsReport) {
    PanelStyle s;
    s.claimOpensAfter = 1.0f;
    s.flyCoins = false;
    s.claimFlash = ClaimFlash::None;
    // Passing false picks the screen without VideoRewardScene, so only the one-second timer can
    // open the claim.
    open(s, 150, false);
    setVideoAvailable(true);
    ASSERT_TRUE(tapPicture(COIN_PANEL));
    run(0.6);
    ASSERT_TRUE(tapPicture(VIDEO_BUTTON));
    EXPECT_EQ(host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"), 1); // at once
    EXPECT_TRUE(screen()->frozen());
    // 0.9 s is still short of the 1.0 s timer; the next 0.2 s carries it past.
    run(0.9);
    EXPECT_EQ(screen()->panelMode, 0);
    run(0.2);
    EXPECT_EQ(screen()->panelMode, 2);
    back(); // claims
    EXPECT_EQ(CustomVar::getKoin(), 160);
    EXPECT_EQ(showing(FLYING_COIN), nullptr);
    EXPECT_EQ(showing("gfx/BGTransparan.png"), nullptr);
    finishVideo(); // this screen does not wait for the report: nothing reopens
    run(0.6);
    EXPECT_EQ(screen()->panelMode, 0);
    EXPECT_EQ(CustomVar::getKoin(), 160);
}

TEST_F(PanelSceneTest, PurchaseShortOfCoinsShowsTheTextInsideWithOnlyClose) {
    PanelStyle s;
    s.dimmerIsPicture = false;
    open(s);
    // canAffordPurchase() reads this flag whenever it is called, so it can change after the screen
    // is built.
    PanelTestScreen::affordable = false;
    screen()->setPanelKind(PanelKind::Purchase);
    screen()->showPanelKonfirmasi();
    run(0.6);
    EXPECT_EQ(screen()->panelMode, s.offerMode);
    kit::Label* text = labelShowing(PanelScene::TEXT_SHORT_OF_COINS);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(onScreen(text));
    EXPECT_TRUE(onScreen(showing(CLOSE_BUTTON, false)));
    // Hidden sprites are included in the search because onScreen() dereferences its node and a
    // shown-only search would give it null.
    EXPECT_FALSE(onScreen(showing(YES_BUTTON, false)));
    back();
    run(0.6);
    EXPECT_FALSE(onScreen(text));
    EXPECT_FALSE(onScreen(showing(CLOSE_BUTTON, false)));
    EXPECT_FALSE(screen()->frozen());
    EXPECT_EQ(PanelTestScreen::hiddenCalls, 1);
}

TEST_F(PanelSceneTest, AColourDimmerCoversTheScreenFromItsLowerEdge) {
    PanelStyle s;
    s.dimmerIsPicture = false;
    s.dimmerColor = {51, 51, 51, 150};
    open(s);
    ASSERT_TRUE(tapPicture(COIN_PANEL));
    kit::ColorLayer* dimmer = nullptr;
    // A colour layer has no picture path, so it is found by type; the last one in the walk wins.
    for (kit::Node* n : probe::allNodes()) {
        if (auto* c = dynamic_cast<kit::ColorLayer*>(n)) dimmer = c;
    }
    ASSERT_NE(dimmer, nullptr);
    EXPECT_TRUE(dimmer->isShown());
    EXPECT_EQ(dimmer->opacity(), 150);
    EXPECT_EQ(worldPosition(dimmer), (kit::Vec2{0, 0}));
}

TEST_F(PanelSceneTest, CoinsCanFlyFromElsewhereAfterADelay) {
    PanelStyle s;
    s.coinFlightStart = {320, 226};
    s.coinFlightStepY = -5;
    s.coinFlightDelay = 0.5f;
    open(s);
    askForVideo();
    finishVideo();
    run(0.6);
    ASSERT_TRUE(tapPicture(CLAIM_BUTTON));
    std::vector<kit::Sprite*> coins = allShowing(FLYING_COIN);
    ASSERT_EQ(coins.size(), 10u);
    // The fourth coin stands three steps of -5 from the start: 226 - 15 = 211, plus the screen's
    // vertical offset.
    EXPECT_EQ(worldPosition(coins[3]).y, 226 - 15 + static_cast<float>(CustomVar::jarakY));
    // Just past the 0.5 s delay no coin has been counted yet; 0.1 s later the first one has.
    run(0.55);
    EXPECT_EQ(coinText(), "150");
    run(0.1);
    EXPECT_EQ(coinText(), "151");
}

TEST_F(PanelSceneTest, TheVideoIsAskedForOnceHoweverOftenItsButtonIsTapped) {
    open(PanelStyle{});
    setVideoAvailable(true);
    ASSERT_TRUE(tapPicture(COIN_PANEL));
    run(0.6);
    // The point is kept from before the first tap, so the second tap lands there even if the
    // button no longer shows.
    kit::Vec2 at = centreOf(showing(VIDEO_BUTTON));
    loop->tap(at);
    tick();
    loop->tap(at);
    tick();
    run(1.0);
    EXPECT_EQ(host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"), 1);
}

TEST_F(PanelSceneTest, AClaimOnABalanceNearTheTopStopsAtTheCap) {
    open({}, 0);
    askForVideo();
    finishVideo();
    run(0.6);
    // Adding the reward of 10 would pass 2147483647, the largest 32-bit int, so the claim has to
    // stop at MAX_KOIN.
    CustomVar::store().setInt("_jumlahKoin", 2147483645); // a damaged store: once signed overflow
    ASSERT_TRUE(tapPicture(CLAIM_BUTTON));
    EXPECT_EQ(CustomVar::store().getInt("_jumlahKoin", 0), CustomVar::MAX_KOIN);
    run(1.1);
    EXPECT_EQ(coinText(), std::to_string(CustomVar::MAX_KOIN));
}
