// The free-coins screen: its layout after the opening, one reward per watched video (whatever the
// host reports after it), the counter catching up with a balance stored at once, the get-free
// button's enabled states, no video to show, and the ways back to the screen that opened it.
#include "scenes/selection/ScenePurchaseCoin.h"

#include "DishScreenFixture.h"
#include "engine/automation/NodeQuery.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "host/GlobalVar.h"
#include "host/HostCallbacks.h"
#include "host/VideoVar.h"

#include <string>
#include <vector>

namespace {

constexpr std::string_view GET_FREE = "gfx/ScenePurchaseCoin/ButtonGetFree1.png";
constexpr std::string_view BACK = "gfx/ButtonBack1.png";
constexpr std::string_view VIDEO = "gfx/SceneKonfirmasiPembelian/ButtonVideo1.png";
constexpr std::string_view CLAIM = "gfx/SceneKonfirmasiPembelian/ButtonClaim1.png";
constexpr std::string_view CLOSE = "gfx/ButtonClose1.png";
constexpr std::string_view TEXT_VIDEO = "gfx/SceneKonfirmasiPembelian/TextVideo.png";

class ScenePurchaseCoinTest : public DishScreenFixture {
protected:
    // The screen as the menu opens it, with `koin` stored; its opening over.
    void openCoins(int koin = 150, bool videoAvailable = true) {
        h.setHostAnswer(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable", videoAvailable);
        open(ScenePurchaseCoin::NAME, {.koin = koin});
        CustomVar::CALLER_SCENE = ScenePurchaseCoin::FROM_MENU;
        h.wait(1.6);
    }
    ScenePurchaseCoin* screen() const {
        return dynamic_cast<ScenePurchaseCoin*>(h.runningScene()->childByTag(SCENE_LAYER_TAG));
    }

    // The count written over the coin panel.
    kit::Label* counter() const {
        const kit::Vec2 at{550, static_cast<float>(CustomVar::jarakY) + 811};
        for (kit::Node* n : kit::nodesInDrawingOrder(*h.runningScene())) {
            auto* label = dynamic_cast<kit::Label*>(n);
            if (label && label->position() == at) return label;
        }
        return nullptr;
    }
    std::string shown() const { return counter() ? counter()->text() : "(no counter)"; }
    kit::MenuItemImage* getFreeButton() const { return dynamic_cast<kit::MenuItemImage*>(button(GET_FREE)); }
    int videosAsked() { return h.host().count(GlobalVar::VIDEO_WRAPPER, "playVideo"); }
    // How often the screen `name` reported itself to analytics.
    int logged(std::string_view name) {
        int n = 0;
        for (const kit::HostCall& c : h.host().calls())
            n += c.method == "logEvent" && c.argument == name;
        return n;
    }

    void report(std::string_view key) {
        HostCallbacks::onVideoFinished(key);
        h.ticks(1);
    }
    // Get free, then watch: the host is asked for the video.
    void askForVideo() {
        ASSERT_TRUE(h.tapPicture(GET_FREE));
        h.wait(0.6);
        ASSERT_TRUE(h.tapPicture(VIDEO));
        h.wait(0.6);
        ASSERT_EQ(videosAsked(), 1);
    }
    // ... and the host reports it watched: the claim panel is open.
    void watchVideo() {
        askForVideo();
        report(VideoVar::videoKey(VideoVar::GET_FREE_COIN, 1));
        h.wait(0.6);
        ASSERT_EQ(screen()->panelMode, 2);
    }
};

} // namespace

TEST_F(ScenePurchaseCoinTest, TheOpeningBringsEveryElementToItsPlaceAndShowsTheBalance) {
    openCoins(37);
    const float top = static_cast<float>(CustomVar::jarakY);
    struct Place {
        std::string_view picture;
        float x, y;
    };
    const Place places[] = {
        {"gfx/ScenePurchaseCoin/BG.jpg", 320, 426},
        {"gfx/ScenePurchaseCoin/Panel1.png", 320, 418},
        {BACK, 52, top + 801},
        {GET_FREE, 318, 109},
        {"gfx/PanelCoin.png", 550, top + 809},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.picture));
        EXPECT_TRUE(h.showsPicture(p.picture, world({p.x, p.y})));
    }
    // The panel waits above the screen; the count is the stored balance, in white.
    EXPECT_TRUE(h.hidesPicture("gfx/SceneKonfirmasiPembelian/Panel.png"));
    EXPECT_TRUE(h.hidesPicture(CLOSE));
    EXPECT_EQ(shown(), "37");
    EXPECT_EQ(counter()->color(), (kit::Color3B{255, 255, 255}));
    EXPECT_EQ(CustomVar::Koin, 37);
    EXPECT_EQ(logged(ScenePurchaseCoin::NAME), 1);
}

TEST_F(ScenePurchaseCoinTest, InputIsTakenWhileTheOpeningStillPlays) {
    h.setHostAnswer(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable", true);
    open(ScenePurchaseCoin::NAME);
    CustomVar::CALLER_SCENE = ScenePurchaseCoin::FROM_MENU;
    EXPECT_FALSE(screen()->frozen());
    h.back();
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMenu");
}

struct ClaimWay {
    const char* name;
    bool backKey;
};

class ScenePurchaseCoinClaimTest : public ScenePurchaseCoinTest,
                                   public ::testing::WithParamInterface<ClaimWay> {
protected:
    void claim() {
        if (GetParam().backKey)
            h.back();
        else
            ASSERT_TRUE(h.tapPicture(CLAIM));
    }
};

const ClaimWay claimWays[] = {{"ClaimButton", false}, {"BackKey", true}};

TEST_P(ScenePurchaseCoinClaimTest, OneWatchedVideoPaysTenCoinsOnce) {
    openCoins(150);
    askForVideo();
    EXPECT_EQ(h.host().calls().back().argument, "1-1");

    report("7-3"); // a video nobody asked for
    h.wait(0.6);
    EXPECT_EQ(screen()->panelMode, 0);
    EXPECT_TRUE(h.hidesPicture(CLAIM));

    report("1-1");
    h.wait(0.6);
    EXPECT_TRUE(h.showsPicture(CLAIM, world({320, 246})));
    EXPECT_TRUE(h.showsPicture("gfx/SceneKonfirmasiPembelian/TextReward.png", world({306, 411})));
    EXPECT_EQ(played("sfx/moveDown"), 0); // this screen's panel is silent

    claim();
    EXPECT_EQ(CustomVar::getKoin(), 160);
    EXPECT_EQ(played("sfx/touch"), 3); // get free, watch, claim
    EXPECT_EQ(played("sfx/koin_banyak2"), 1);
    h.wait(2.0);
    EXPECT_EQ(shown(), "160");
    EXPECT_EQ(screen()->panelMode, 0);

    // The same report again, or another key, pays nothing more.
    for (std::string_view key : {"1-1", "7-3"}) {
        SCOPED_TRACE(std::string(key));
        report(key);
        h.wait(0.6);
        EXPECT_EQ(screen()->panelMode, 0);
        EXPECT_TRUE(h.hidesPicture(CLAIM));
        h.tap(world({320, 246})); // where the claim button would stand
        h.wait(1.2);
        EXPECT_EQ(CustomVar::getKoin(), 160);
        EXPECT_EQ(shown(), "160");
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ScenePurchaseCoinClaimTest, ::testing::ValuesIn(claimWays),
                         [](const ::testing::TestParamInfo<ClaimWay>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScenePurchaseCoinTest, TheCounterCatchesUpCoinByCoinWithTheBalanceStoredAtOnce) {
    openCoins(5);
    watchVideo();
    ASSERT_TRUE(h.tapPicture(CLAIM));
    EXPECT_EQ(CustomVar::getKoin(), 15);
    // The coins fly for half a second before the first one is counted, then one a tenth.
    h.wait(0.55);
    EXPECT_EQ(shown(), "5");
    std::vector<std::string> counts{shown()};
    for (int tick = 0; tick < 63; ++tick) { // 1.05 s
        EXPECT_EQ(CustomVar::getKoin(), 15);
        h.ticks(1);
        if (shown() != counts.back()) counts.push_back(shown());
    }
    EXPECT_EQ(counts,
              (std::vector<std::string>{"5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(CustomVar::Koin, 15);
    // The ten coins flew into the coin panel and are hidden again.
    EXPECT_TRUE(h.hidesPicture("gfx/Coin.png"));
}

TEST_F(ScenePurchaseCoinTest, LeavingBeforeTheCounterHasCountedKeepsTheWholeReward) {
    openCoins(150);
    watchVideo();
    ASSERT_TRUE(h.tapPicture(CLAIM));
    h.wait(0.7);
    EXPECT_NE(shown(), "160");
    ASSERT_TRUE(h.tapPicture(BACK));
    h.wait(2.0);
    EXPECT_EQ(h.sceneName(), "SceneMenu");
    EXPECT_EQ(CustomVar::getKoin(), 160);
    EXPECT_TRUE(h.showsText("160"));
}

TEST_F(ScenePurchaseCoinTest, TheGetFreeButtonCannotOfferTwiceAndComesBackWhenTheOfferEnds) {
    openCoins();
    ASSERT_TRUE(h.tapPicture(GET_FREE));
    h.wait(0.6);
    EXPECT_FALSE(getFreeButton()->isEnabled());
    EXPECT_EQ(screen()->panelMode, 1);
    EXPECT_TRUE(h.showsPicture(TEXT_VIDEO, world({306, 411})));
    EXPECT_TRUE(h.showsPicture(CLOSE, world({566, 523})));

    // Closed by its button or by the back key: the get-free button works again.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        if (backKey)
            h.back();
        else
            ASSERT_TRUE(h.tapPicture(CLOSE));
        h.wait(0.6);
        EXPECT_EQ(h.sceneName(), ScenePurchaseCoin::NAME);
        EXPECT_EQ(screen()->panelMode, 0);
        EXPECT_TRUE(getFreeButton()->isEnabled());
        ASSERT_TRUE(h.tapPicture(GET_FREE));
        h.wait(0.6);
        EXPECT_EQ(screen()->panelMode, 1);
    }

    // After the video is chosen it stays disabled until 1.5 s after the reward is claimed, even
    // when the close button is caught as it slides away.
    ASSERT_TRUE(h.tapPicture(VIDEO));
    h.tap(kit::worldPosition(*button(CLOSE)));
    h.wait(0.6);
    EXPECT_FALSE(getFreeButton()->isEnabled());
    report("1-1");
    h.wait(0.6);
    ASSERT_TRUE(h.tapPicture(CLAIM));
    h.wait(1.4);
    EXPECT_FALSE(getFreeButton()->isEnabled());
    h.wait(0.2);
    EXPECT_TRUE(getFreeButton()->isEnabled());
}

TEST_F(ScenePurchaseCoinTest, WithoutAVideoAtTheStartTheGetFreeButtonIsGreyForTheVisit) {
    openCoins(150, false);
    kit::MenuItemImage* getFree = getFreeButton();
    EXPECT_FALSE(getFree->isEnabled());
    EXPECT_EQ(getFree->normalImage()->color(), (kit::Color3B{166, 166, 166}));
    h.tap(world({318, 109}));
    h.wait(0.6);
    EXPECT_EQ(screen()->panelMode, 0);
    EXPECT_TRUE(h.hidesPicture(VIDEO));
    EXPECT_EQ(played("sfx/touch"), 0);
}

TEST_F(ScenePurchaseCoinTest, NoVideoWhenWatchIsPressedShowsTheNoticeAndPaysNothing) {
    openCoins(150, true);
    ASSERT_TRUE(h.tapPicture(GET_FREE));
    h.wait(0.6);
    h.setHostAnswer(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable", false);
    ASSERT_TRUE(h.tapPicture(VIDEO));
    h.wait(1.0);
    ASSERT_EQ(h.messages().messages().size(), 1u);
    EXPECT_EQ(
        h.messages().messages()[0].text,
        "Video is unavailable at this moment. Please try again later or check your internet connection..");
    EXPECT_EQ(h.messages().messages()[0].title, "Information");
    EXPECT_EQ(videosAsked(), 0);
    EXPECT_EQ(screen()->panelMode, 0);
    EXPECT_TRUE(h.hidesPicture("gfx/SceneKonfirmasiPembelian/Panel.png"));
    EXPECT_FALSE(getFreeButton()->isEnabled());
    EXPECT_EQ(CustomVar::getKoin(), 150);
    // A stray report now opens nothing either.
    report("1-1");
    h.wait(0.6);
    EXPECT_EQ(screen()->panelMode, 0);
}

struct Caller {
    const char* name;
    int callerScene;
    bool backKey;
    std::string_view returnsTo;
};

const Caller callers[] = {
    {"MenuByButton", 0, false, "SceneMenu"},          {"MenuByBackKey", 0, true, "SceneMenu"},
    {"MakanByButton", 2, false, "SceneMakan"},        {"MakanByBackKey", 2, true, "SceneMakan"},
    {"UnknownCallerGoesHome", 1, false, "SceneMenu"},
};

class ScenePurchaseCoinBackTest : public ScenePurchaseCoinTest,
                                  public ::testing::WithParamInterface<Caller> {};

TEST_P(ScenePurchaseCoinBackTest, BackReturnsToTheScreenThatOpenedIt) {
    openCoins();
    CustomVar::CALLER_SCENE = GetParam().callerScene;
    CustomVar::selectedBahan = -1; // as the eating screen leaves it
    // Back works while a video is awaited too: this screen does not freeze for it.
    askForVideo();
    if (GetParam().backKey) {
        // A second press in the same frame finds the screen closing and does nothing.
        h.loop().pressKey(kit::KeyCode::Back);
        h.back();
    } else {
        ASSERT_TRUE(h.tapPicture(BACK));
    }
    EXPECT_EQ(played("sfx/touch"), 3); // get free, watch, back
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), GetParam().returnsTo);
    EXPECT_EQ(logged(GetParam().returnsTo), 1);
}

INSTANTIATE_TEST_SUITE_P(Callers, ScenePurchaseCoinBackTest, ::testing::ValuesIn(callers),
                         [](const ::testing::TestParamInfo<Caller>& info) {
                             return std::string(info.param.name);
                         });
