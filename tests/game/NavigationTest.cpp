#include "GameTestDoubles.h"
#include "StandInScreens.h"

#include "engine/input/InputDispatcher.h"

#include <set>

namespace {

// Every screen of the game by its class name.
const std::set<std::string_view> allScreens = {
    "SceneSplash",       "SceneLoading",       "SceneMenu",         "SceneSetting",      "SceneExit",
    "SceneDailyBonus",   "ScenePilihKarakter", "ScenePilihAlat",    "ScenePilihBahan",   "ScenePurchaseCoin",
    "SceneMasakTeflon",  "SceneMasakBakaran",  "SceneMasakPanci",   "SceneMasakBlender", "SceneMasakPisau",
    "SceneMasakOven",    "SceneTuangTeflon",   "SceneTuangBakaran", "SceneTuangPanci",   "SceneTuangOven",
    "SceneTuangBlender", "SceneMakan",         "SceneGrownUps",     "SceneBreak"};

class NavigationTest : public GameRunTest {
protected:
    NavigationTest() {
        registerStandIns<StandInMenu, StandInSetting, StandInPisau, StandInPanci, StandInPilihAlat,
                         StandInPurchaseCoin, StandInMakan>();
        start();
    }
    kit::Director& director() { return kit::Engine::get().director(); }
    void settle() { loop->runSeconds(0.6, false); }
};

} // namespace

TEST_F(NavigationTest, EveryRowNamesRealScreensAndNoRowRepeats) {
    // A route is found by its screen and code together, so a repeated pair would make one of the
    // two rows unreachable or ambiguous.
    std::set<std::pair<std::string_view, int>> seen;
    for (const Navigation::Route& r : Navigation::routes()) {
        EXPECT_TRUE(allScreens.count(r.from)) << r.from;
        // A pop needs no target name, and STATION_OF_CODE is a marker resolved through stationOf,
        // whose codes 1 to 6 are checked below.
        bool targetOk =
            r.how == Navigation::Move::Pop || r.to == Navigation::STATION_OF_CODE || allScreens.count(r.to);
        EXPECT_TRUE(targetOk) << r.from << " " << r.code << " -> " << r.to;
        EXPECT_TRUE(seen.insert({r.from, r.code}).second) << r.from << " " << r.code;
    }
    for (const Navigation::Screen& s : Navigation::screens())
        EXPECT_TRUE(allScreens.count(s.name)) << s.name;
    for (int code = 1; code <= 6; ++code)
        EXPECT_TRUE(allScreens.count(Navigation::stationOf(code)));
    EXPECT_EQ(Navigation::stationOf(5), "SceneMasakPisau");
    EXPECT_EQ(Navigation::stationOf(0), "");
    EXPECT_EQ(Navigation::stationOf(7), "");
}

TEST_F(NavigationTest, ACodeWithoutARowLeavesTheScreenWhereItIs) {
    showScreen("SceneMakan");
    kit::Scene* before = director().runningScene();
    EXPECT_FALSE(Navigation::go("SceneMakan", 7)); // outside the tool codes
    EXPECT_FALSE(Navigation::go("SceneMakan", -3));
    EXPECT_FALSE(Navigation::go("SceneNowhere", 0));
    // Waiting out a fade first means that a change merely delayed would be caught as well.
    settle();
    EXPECT_EQ(director().runningScene(), before);
}

TEST_F(NavigationTest, ToolSelectionOverTheSlicedKnifeReturnsToThatSameKnife) {
    showScreen("SceneMasakPisau");
    kit::Scene* knife = director().runningScene();
    // The push keeps the knife screen alive beneath the selection, hence a stack of two.
    ASSERT_TRUE(Navigation::go("SceneMasakPisau", 2)); // push the tool selection
    loop->runTicks(1, false);
    EXPECT_EQ(director().stackSize(), 2u);
    EXPECT_EQ(runningScreenName(), "ScenePilihAlat");

    CustomVar::isSliced = true;
    ASSERT_TRUE(Navigation::go("ScenePilihAlat", 3)); // the pot, but the pieces are waiting
    loop->runTicks(1, false);
    // The same pointer and a build count of 1 show that the knife was uncovered, not rebuilt, so
    // the pieces on it are kept.
    EXPECT_EQ(director().runningScene(), knife);
    EXPECT_EQ(StandInPisau::log.built, 1);

    CustomVar::isSliced = false;
    ASSERT_TRUE(Navigation::go("SceneMasakPisau", 2));
    loop->runTicks(1, false);
    ASSERT_TRUE(Navigation::go("ScenePilihAlat", 3));
    settle();
    EXPECT_EQ(runningScreenName(), "SceneMasakPanci");
    // With nothing sliced, the chosen station replaces both the selection and the knife beneath
    // it.
    EXPECT_EQ(director().stackSize(), 1u);
}

TEST_F(NavigationTest, SelectionHomeAlwaysReturnsToTheStationBeneath) {
    showScreen("SceneMasakPanci");
    kit::Scene* pot = director().runningScene();
    ASSERT_TRUE(Navigation::go("SceneMasakPanci", 2));
    loop->runTicks(1, false);
    ASSERT_TRUE(Navigation::go("ScenePilihAlat", Navigation::BACK_TO_STATION));
    loop->runTicks(1, false);
    EXPECT_EQ(director().runningScene(), pot);
    // The menu was never built, so the way back did not pass through it.
    EXPECT_EQ(StandInMenu::log.built, 0);
}

TEST_F(NavigationTest, CoinScreenReturnsToWhoeverOpenedIt) {
    struct Case {
        int caller;
        const char* back;
    };
    for (const Case& c : {Case{0, "SceneMenu"}, Case{2, "SceneMakan"}}) {
        showScreen("ScenePurchaseCoin");
        CustomVar::CALLER_SCENE = c.caller;
        // The stored caller serves directly as the route code: 0 leads to the menu, 2 to the
        // eating screen.
        ASSERT_TRUE(Navigation::go("ScenePurchaseCoin", CustomVar::CALLER_SCENE));
        settle();
        EXPECT_EQ(runningScreenName(), c.back);
    }
}

TEST_F(NavigationTest, EatingGoesBackToTheStationOfItsTool) {
    showScreen("SceneMakan");
    // Code 3 is a tool code, which the route turns into that tool's station.
    ASSERT_TRUE(Navigation::go("SceneMakan", 3));
    EXPECT_TRUE(director().isTransitioning()); // through the fade
    settle();
    EXPECT_EQ(runningScreenName(), "SceneMasakPanci");
}

namespace {

// A screen whose layout cannot be built (its content is unusable).
class BrokenSetting : public SceneLayer {
public:
    static constexpr std::string_view NAME = "SceneSetting";
    static kit::RefPtr<kit::Scene> scene() { return sceneOf<BrokenSetting>(); }

protected:
    // A failed build makes `scene` return null, and `go` then reports false without touching the
    // stage.
    bool build() override { return false; }
};

} // namespace

TEST_F(NavigationTest, AScreenThatCannotBeBuiltIsNotShown) {
    Navigation::setStandIn("SceneSetting", &BrokenSetting::scene);
    showScreen("SceneMenu");
    kit::Scene* menu = director().runningScene();
    EXPECT_EQ(BrokenSetting::scene(), nullptr);
    EXPECT_FALSE(Navigation::go("SceneMenu", 0));
    settle();
    EXPECT_EQ(director().runningScene(), menu);
    // Two failed builds came before this, and a listener left behind by either would raise the
    // count.
    EXPECT_EQ(kit::Engine::get().input().listenerCount(), 3u); // the menu's two and its button menu's
}
