// The oven station: the ten-second countdown with its bell and heat glow, switching off and on
// again, the smoke, the pictures a dish stands in the oven with, the Next button, every way out and
// the selections pushed over the oven and popped back.
#include "DishScreenFixture.h"
#include "ScreenProbe.h"
#include "engine/particle/ParticleSystem.h"
#include "scenes/stations/DoneCue.h"
#include "scenes/stations/StationLayer.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// The tests read the oven's state from what is drawn and heard: which switch picture shows,
// whether the lit back and the glow show, and whether the ticking loop plays.
const std::string POWER_OFF = "gfx/SceneMasakOven/ButtonPower1.png";
const std::string POWER_ON = "gfx/SceneMasakOven/ButtonPower2.png";
const std::string LIT = "gfx/SceneMasakOven/OvenBelakang2.png";
const std::string GLOW = "gfx/SceneMasakOven/EfekPanasMatang.png";
const std::string TICKING = "sfx/waktuOven.ogg";
const std::string HINT = "gfx/PetunjukPerintah.png";

// Builds the countdown picture's path from the seconds left, so digit(10) ends in Detik10.png. The
// tests ask for 0 to 10, and 0 is what an oven shows before its first start and after the bell.
std::string digit(int seconds) { return "gfx/SceneMasakOven/Detik" + std::to_string(seconds) + ".png"; }

class SceneMasakOvenTest : public DishScreenFixture {
protected:
    void openOven(const Dish& dish = {.bahan = 4, .alat = 6}) {
        open("SceneMasakOven", dish);
        h.wait(0.6); // the buttons have grown in
    }
    // Presses the switch in whichever state it shows.
    void pressPower() { ASSERT_TRUE(h.tapPicture(h.showsPicture(POWER_ON) ? POWER_ON : POWER_OFF)); }
    // Looks among the loops playing at this moment, so it turns false as soon as the loop stops,
    // whereas played() keeps counting sounds that are over.
    bool ticking() {
        std::vector<std::string> loops = h.audio().playingLoops();
        return std::find(loops.begin(), loops.end(), TICKING) != loops.end();
    }
    // Needs the oven screen open, since the node is used directly. It is also read while the glow
    // is switched off: opacity and visibility are separate here.
    int glowOpacity() { return picture(GLOW)->opacity(); }
    // Gives the smoke only while it is the single particle system on screen. Once the bell adds
    // sparkles there are two or more and the result is nullptr, so a test using this must stay
    // short of a full bake.
    kit::ParticleSystem* smoke() {
        std::vector<kit::Node*> systems = probe::ofKind("ParticleSystem");
        return systems.size() == 1 ? static_cast<kit::ParticleSystem*>(systems.front()) : nullptr;
    }
    kit::Node* next() { return button("gfx/ButtonNext1.png"); }
};

} // namespace

TEST_F(SceneMasakOvenTest, AFullBakeCountsTenSecondsAndRingsTheBell) {
    openOven();
    EXPECT_TRUE(h.showsPicture(digit(0)));
    EXPECT_TRUE(h.hidesPicture(LIT));
    pressPower();
    EXPECT_EQ(played("sfx/tombolOven"), 1);
    EXPECT_TRUE(ticking());
    EXPECT_TRUE(h.showsPicture(POWER_ON));
    EXPECT_TRUE(h.showsPicture("gfx/SceneMasakOven/CookText2.png"));
    EXPECT_TRUE(h.showsPicture(LIT));
    // This half second puts the checks in the loop mid-second: 10 is read at 0.5 s, 9 at 1.5 s and
    // 1 at 9.5 s. Without it they would fall just where the digit changes.
    h.wait(0.5);
    for (int left = 10; left > 0; --left) {
        EXPECT_TRUE(h.showsPicture(digit(left))) << left << " seconds left";
        h.wait(1);
    }
    // Half a second past the tenth second.
    EXPECT_EQ(played("sfx/bel_oven"), 1);
    EXPECT_TRUE(h.showsPicture(digit(0)));
    EXPECT_TRUE(h.showsPicture(POWER_OFF));
    EXPECT_TRUE(h.showsPicture("gfx/SceneMasakOven/CookText1.png"));
    EXPECT_TRUE(h.hidesPicture(LIT));
    EXPECT_FALSE(ticking());
    EXPECT_EQ(glowOpacity(), 0);

    // The next bake counts from 10 again.
    pressPower();
    // Read with no wait after the press: the start itself must replace the resting 0 with 10,
    // before a first tick has passed.
    EXPECT_TRUE(h.showsPicture(digit(10)));
    EXPECT_TRUE(ticking());
    h.wait(1.5);
    EXPECT_TRUE(h.showsPicture(digit(9)));
}

// Baking changes no picture: the finished dish sparkles from the bell until the oven starts again.
TEST_F(SceneMasakOvenTest, AFinishedBakeSparklesUntilTheNextStart) {
    openOven();
    kit::Node* station = h.runningScene()->childByTag(SCENE_LAYER_TAG);
    pressPower();
    // Half a second short of the bell; the one-second wait further down then ends half a second
    // after it, so the two groups of checks bracket the moment the cue starts.
    h.wait(9.5);
    EXPECT_FALSE(DoneCue::isRunning(*station)) << "not before the bell";
    EXPECT_EQ(probe::ofKind("ParticleSystem").size(), 1u) << "only the smoke";
    h.wait(1);
    EXPECT_EQ(played("sfx/bel_oven"), 1);
    EXPECT_TRUE(DoneCue::isRunning(*station));
    EXPECT_GE(probe::ofKind("ParticleSystem").size(), 2u) << "sparkles over the dish";
    pressPower();
    EXPECT_FALSE(DoneCue::isRunning(*station));
}

// The glow gains 5 for each 0.2 s tick: 15 ticks give 75 and 35 ticks give 175, where it stops.
// The extra 0.1 s in the first wait keeps the reads between two ticks.
TEST_F(SceneMasakOvenTest, TheHeatGlowClimbsTo175AndDropsOnlyAtTheBell) {
    openOven();
    pressPower();
    h.wait(3.1); // 15 ticks of 0.2 s
    EXPECT_EQ(glowOpacity(), 75);
    EXPECT_TRUE(h.showsPicture(GLOW));
    h.wait(4); // 35 ticks: 7 s of heating
    EXPECT_EQ(glowOpacity(), 175);
    // Now 9.1 s in, or 45 ticks. An uncapped glow would stand at 225, so 175 here proves the
    // ceiling, still before the bell.
    h.wait(2);
    EXPECT_EQ(glowOpacity(), 175);

    // Switching off hides the glow but keeps its level.
    pressPower();
    EXPECT_TRUE(h.hidesPicture(GLOW));
    EXPECT_EQ(glowOpacity(), 175);
    pressPower();
    EXPECT_TRUE(h.showsPicture(GLOW));
    // The 9.1 s heated before the pause and these 1.5 s make 10.6 s, which passes the tenth second
    // only if the pause kept the count.
    h.wait(1.5); // the bell
    EXPECT_EQ(played("sfx/bel_oven"), 1);
    EXPECT_EQ(glowOpacity(), 0);
}

// A second is five ticks. After 4.5 s there have been 22: four full seconds, leaving 6 on the
// display, and two ticks over. Those two must survive the pause, so three more are enough to reach
// 5.
TEST_F(SceneMasakOvenTest, SwitchingOffAndOnResumesWithThePartialSecondKept) {
    openOven();
    pressPower();
    h.wait(4.5); // 6 seconds left, two ticks into the next
    ASSERT_TRUE(h.showsPicture(digit(6)));
    pressPower();
    EXPECT_EQ(played("sfx/tombolOven"), 2);
    EXPECT_FALSE(ticking());
    EXPECT_TRUE(h.showsPicture("gfx/SceneMasakOven/CookText1.png"));
    h.wait(3);
    EXPECT_TRUE(h.showsPicture(digit(6))); // an oven that is off does not count

    pressPower();
    EXPECT_TRUE(ticking());
    EXPECT_TRUE(h.showsPicture(digit(6)));
    h.wait(0.5); // two ticks: the second is not yet full
    EXPECT_TRUE(h.showsPicture(digit(6)));
    // Now 0.7 s after the restart. Had the pause dropped the partial second, five new ticks would
    // be needed and the display would still show 6.
    h.wait(0.2); // the third tick completes the second begun before the pause
    EXPECT_TRUE(h.showsPicture(digit(5)));
}

TEST_F(SceneMasakOvenTest, TheSmokeOnceStartedRisesWhetherTheOvenIsOnOrOff) {
    openOven();
    ASSERT_NE(smoke(), nullptr);
    h.wait(3);
    EXPECT_EQ(smoke()->particleCount(), 0u); // silent until the first start
    pressPower();
    h.wait(2);
    EXPECT_GT(smoke()->particleCount(), 0u);
    pressPower();
    // Particles from before the switch-off have died by the end of this wait, so any still counted
    // were emitted by an oven that is off.
    h.wait(6); // longer than any particle lives
    ASSERT_NE(smoke(), nullptr);
    EXPECT_GT(smoke()->particleCount(), 0u);
    EXPECT_LE(smoke()->particleCount(), 5u);
    EXPECT_AT(smoke(), 281, 170);
}

namespace {

// One dish put into the oven, with the picture and scale it must be drawn at. The label becomes
// part of the test's name, so it must be unique and hold only letters, digits and underscores.
struct OvenPicture {
    const char* label;
    Dish dish;
    const char* picture;
    float scale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const OvenPicture& c, std::ostream* os) { *os << c.label; }

// The fixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OvenPictures : public SceneMasakOvenTest, public ::testing::WithParamInterface<OvenPicture> {};

} // namespace

TEST_P(OvenPictures, TheDishStandsInTheOvenAsItCame) {
    const OvenPicture& c = GetParam();
    openOven(c.dish);
    kit::Node* food = picture(c.picture);
    ASSERT_NE(food, nullptr);
    EXPECT_TRUE(food->isVisible());
    EXPECT_FLOAT_EQ(food->scale(), c.scale);
    EXPECT_AT(food, 281, 170);
    EXPECT_TRUE(h.expectNoMissingPictures());

    // Baking changes none of it.
    pressPower();
    h.wait(10.5);
    // Compares the node itself, not just its path: after the bell the same sprite must still be
    // there, not a new one with an equal picture.
    EXPECT_EQ(picture(c.picture), food);
    EXPECT_EQ(CustomVar::isFried, c.dish.isFried);
    EXPECT_EQ(CustomVar::isChop, c.dish.isChop);
    EXPECT_EQ(CustomVar::isChopFried, c.dish.isChopFried);
}

// In these rows the scale follows isFried alone: 0.7 when fried, otherwise 1. For the cut octopus,
// isChopFried chooses between picture 5 (fried as cut pieces) and picture 4.
INSTANTIATE_TEST_SUITE_P(
    Dishes, OvenPictures,
    ::testing::Values(
        OvenPicture{"RawFish", {.bahan = 4}, "gfx/BahanIkan1.png", 1.0f},
        OvenPicture{"FriedFishHasShrunk", {.bahan = 4, .isFried = true}, "gfx/BahanIkan2.png", 0.7f},
        OvenPicture{"CutOctopus", {.bahan = 3, .isChop = true}, "gfx/BahanGurita3.png", 1.0f},
        OvenPicture{
            "CutThenFried", {.bahan = 3, .isChop = true, .isFried = true}, "gfx/BahanGurita5.png", 0.7f},
        OvenPicture{"CutFriedAfterTheCut",
                    {.bahan = 3, .isChop = true, .isFried = true, .isChopFried = true},
                    "gfx/BahanGurita4.png",
                    0.7f},
        OvenPicture{"UnfriedEggShowsBoiled", {.bahan = 8}, "gfx/BahanTelur3.png", 1.0f},
        OvenPicture{"FriedEgg", {.bahan = 8, .isFried = true}, "gfx/BahanTelur2.png", 0.7f}),
    [](const auto& info) { return std::string(info.param.label); });

// Heating time is what counts, not time since the first press. The first run gives 1.5 s, the
// pause adds nothing, and the second run reaches two seconds after 0.6 s; the half-second slide
// then ends at 1.1 s, inside the 1.2 s wait.
TEST_F(SceneMasakOvenTest, NextSlidesInAfterTwoSecondsOfHeatingAndStays) {
    openOven();
    const float parkedX = next()->positionX();
    EXPECT_NEAR(parkedX, 790, 0.1f);
    pressPower();
    h.wait(1.5);
    EXPECT_NEAR(next()->positionX(), parkedX, 0.1f); // two seconds of heat are not done yet
    pressPower();                                    // off at 9 seconds left
    h.wait(3);
    EXPECT_NEAR(next()->positionX(), parkedX, 0.1f);
    pressPower();
    h.wait(1.2); // 8 left: it slides in over half a second
    EXPECT_NEAR(next()->positionX(), 590, 0.1f);
    // The cast is to a reference, so a running screen that is not a StationLayer throws and fails
    // the test.
    EXPECT_TRUE(dynamic_cast<StationLayer&>(*runningScreen()).nextSlidIn());
    h.wait(8); // the bell, then an oven at rest
    EXPECT_NEAR(next()->positionX(), 590, 0.1f);
    pressPower();
    h.wait(2.5); // another 8 seconds left: it does not slide again
    EXPECT_NEAR(next()->positionX(), 590, 0.1f);
    ASSERT_TRUE(h.tapPicture("gfx/ButtonNext1.png"));
    EXPECT_TRUE(h.waitForScene("SceneTuangOven", 1));
}

TEST_F(SceneMasakOvenTest, WithoutAnIngredientTheSwitchIsDeadAndNextNeverShows) {
    openOven({.bahan = -1, .alat = 6});
    EXPECT_TRUE(h.hidesPicture("gfx/BahanIkan1.png"));
    EXPECT_TRUE(h.hidesPicture(HINT));
    // Taps the switch's place directly, because pressPower() asserts that its tap succeeds. The
    // three seconds after it would be enough for a live oven to count down and bring Next in.
    h.tap(world({568, 170}));
    h.wait(3);
    EXPECT_EQ(played("sfx/tombolOven"), 0);
    EXPECT_FALSE(ticking());
    EXPECT_TRUE(h.showsPicture(POWER_OFF));
    EXPECT_TRUE(h.showsPicture(digit(0)));
    EXPECT_TRUE(h.hidesPicture("gfx/ButtonNext1.png"));
    // The other ways out work.
    ASSERT_TRUE(h.tapPicture("gfx/ButtonBahan1.png"));
    EXPECT_EQ(h.sceneName(), "ScenePilihBahan");
}

TEST_F(SceneMasakOvenTest, TheArrowPointsAtTheSwitchUntilItIsPressed) {
    openOven();
    kit::Node* arrow = picture(HINT);
    EXPECT_AT(arrow, 571, 100);
    EXPECT_EQ(arrow->rotation(), -90);
    int shown = 0;
    // Samples single frames, since one look could catch either half of the blink. Between 11 and
    // 49 visible frames out of 60 rules out an arrow that is steadily shown or steadily hidden.
    for (int i = 0; i < 60; ++i) {
        h.ticks(1);
        shown += arrow->isVisible() ? 1 : 0;
    }
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 50); // blinking
    pressPower();
    h.wait(2);
    EXPECT_TRUE(h.hidesPicture(HINT));
}

TEST_F(SceneMasakOvenTest, AnEmptyOvenPointsANewcomerAtTheIngredientButton) {
    // Both flags are set before the screen opens so that it starts with them. The earlier test
    // with no ingredient leaves them alone and expects no arrow.
    CustomVar::_firstPilihAlat = false;
    CustomVar::_firstPilihBahan = true;
    openOven({.bahan = -1, .alat = 6});
    kit::Node* arrow = picture(HINT);
    kit::Node* bahan = button("gfx/ButtonBahan1.png");
    EXPECT_EQ(arrow->rotation(), 90);
    // The arrow sits 100 above the button and is turned by 90; at the switch it sits below, at y
    // 100 against 170, and is turned by -90.
    EXPECT_AT(arrow, bahan->positionX(), bahan->positionY() + 100);
    int shown = 0;
    for (int i = 0; i < 60; ++i) {
        h.ticks(1);
        shown += arrow->isVisible() ? 1 : 0;
    }
    EXPECT_GT(shown, 10);
}

namespace {

// One way of leaving, the dish in the oven at that moment, and the scene that must follow. The
// label serves as the test name here too.
struct ExitCase {
    const char* label;
    WayOut exit;
    Dish dish;
    const char* screen;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.label; }

class OvenExits : public SceneMasakOvenTest, public ::testing::WithParamInterface<ExitCase> {};

} // namespace

TEST_P(OvenExits, EveryWayOutNamesTheOvenAndKeepsTheDishAsItWas) {
    const ExitCase& c = GetParam();
    openOven(c.dish);
    // A deliberately different value: finding 6 afterwards proves that leaving wrote the oven's
    // own number, not that it was there from the start.
    CustomVar::selectedAlat = 1;
    pressPower();
    // Two seconds of heat and the half-second slide take 2.5 s, so Next can be tapped in the case
    // that leaves by it.
    h.wait(2.6); // heating, Next in
    ASSERT_TRUE(leaveBy(c.exit));
    // Checked before waiting for the new scene: the loop must end with the exit itself, not when
    // the next screen arrives.
    EXPECT_FALSE(ticking());
    EXPECT_TRUE(h.waitForScene(c.screen, 1));
    EXPECT_EQ(CustomVar::selectedAlat, 6);
    EXPECT_EQ(CustomVar::isFried, c.dish.isFried);
    EXPECT_EQ(CustomVar::isChop, c.dish.isChop);
    EXPECT_EQ(CustomVar::isChopFried, c.dish.isChopFried);
    EXPECT_GE(played("sfx/touch"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OvenExits,
    ::testing::Values(
        ExitCase{"HomeToTheMenu", WayOut::Home, {.bahan = 4}, "SceneMenu"},
        ExitCase{"BackKeyToTheMonsters", WayOut::BackKey, {.bahan = 3, .isChop = true}, "ScenePilihKarakter"},
        ExitCase{"NextToServing", WayOut::Next, {.bahan = 4, .isFried = true}, "SceneTuangOven"},
        ExitCase{"ToolButtonPushesTheTools", WayOut::Alat, {.bahan = 8}, "ScenePilihAlat"},
        ExitCase{"IngredientButtonPushesThePantry",
                 WayOut::Bahan,
                 {.bahan = 3, .isChop = true, .isFried = true, .isChopFried = true},
                 "ScenePilihBahan"}),
    [](const auto& info) { return std::string(info.param.label); });

// The selection is pushed over the station, so the same oven comes back with its count, but
// switched off. The player has to start it again.
TEST_F(SceneMasakOvenTest, ASelectionPushedOverABakingOvenPopsBackToAnOvenAtRest) {
    openOven();
    pressPower();
    h.wait(3.5); // 7 seconds left
    ASSERT_TRUE(h.tapPicture("gfx/ButtonAlat1.png"));
    ASSERT_EQ(h.sceneName(), "ScenePilihAlat");
    EXPECT_FALSE(ticking());
    h.wait(1);
    ASSERT_TRUE(h.tapPicture("gfx/ButtonBack1.png")); // the selection's way back to the station
    h.ticks(1);
    ASSERT_EQ(h.sceneName(), "SceneMasakOven");

    // Off, where it stopped, and usable.
    EXPECT_TRUE(h.showsPicture(POWER_OFF));
    EXPECT_TRUE(h.hidesPicture(LIT));
    // Two seconds at rest would take a running oven from 7 to 5, so an unchanged 7 shows that the
    // return did not restart the count.
    h.wait(2);
    EXPECT_TRUE(h.showsPicture(digit(7)));
    EXPECT_FALSE(ticking());
    pressPower();
    EXPECT_TRUE(ticking());
    // The 3.5 s before the push left two ticks of the current second, so 6 appears 0.6 s after the
    // restart and stays until 1.6 s; this check falls between.
    h.wait(1.2);
    EXPECT_TRUE(h.showsPicture(digit(6)));

    // The pantry the same way.
    ASSERT_TRUE(h.tapPicture("gfx/ButtonBahan1.png"));
    ASSERT_EQ(h.sceneName(), "ScenePilihBahan");
    h.wait(1);
    ASSERT_TRUE(h.tapPicture("gfx/ButtonBack1.png"));
    h.ticks(1);
    ASSERT_EQ(h.sceneName(), "SceneMasakOven");
    EXPECT_TRUE(h.showsPicture(POWER_OFF));
    ASSERT_TRUE(h.tapPicture("gfx/ButtonHome1.png"));
    EXPECT_TRUE(h.waitForScene("SceneMenu", 1));
}
