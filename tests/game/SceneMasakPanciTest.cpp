// The pot: its sounds and steam, the water over the piece, and a pot with nothing in it.
#include "VesselStationFixture.h"

#include "scenes/stations/DoneCue.h"

namespace {

constexpr std::string_view POT = "SceneMasakPanci";

class SceneMasakPanciTest : public VesselStationTest {
protected:
    SceneMasakPanciTest() { registerStandIns<StandInPilihAlat>(); }
};

} // namespace

TEST_F(SceneMasakPanciTest, TheIngredientGoesInWithASplashUnderTheWater) {
    VesselStation* pot = open(POT, {4, false, true});
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(audio().timesPlayed("sfx/panci.ogg"), 1);
    EXPECT_EQ(audio().playingLoops(), (std::vector<std::string>{"sfx/mendidih.ogg"}));
    kit::Node* water = showing("gfx/SceneMasakPanci/Air.png");
    ASSERT_NE(water, nullptr);
    EXPECT_GT(water->localZOrder(), pot->startImage()->localZOrder());
    EXPECT_TRUE(drawnAbove(pot->endImage(), pot->startImage())); // the boiled picture comes in over it
    // The fried fish shrank in the pan: its box is measured at 0.7, so it fits the pot as drawn.
    EXPECT_FLOAT_EQ(pot->startImage()->scale(), 0.7f);
    const kit::Vec2 start = pot->startImage()->position();
    const kit::Rect shown = pot->startImage()->boundingBox();
    dragBy(onScreen({shown.maxX() - 5, start.y}), {0, -200});
    loop->runSeconds(4, false);
    EXPECT_LT(pot->startImage()->position().y, start.y - 50);
}

// Boiling changes little: once the boiled picture is fully in, the dish sparkles.
TEST_F(SceneMasakPanciTest, TheBoiledDishSparklesOnceItIsDone) {
    VesselStation* pot = open(POT, {4});
    ASSERT_NE(pot, nullptr);
    loop->runSeconds(9.5, false);
    EXPECT_FALSE(DoneCue::isRunning(*pot));
    loop->runSeconds(1, false);
    EXPECT_EQ(pot->endImage()->opacity(), 255);
    EXPECT_TRUE(DoneCue::isRunning(*pot));
}

TEST_F(SceneMasakPanciTest, AnEmptyPotHidesItsPlaceholderAndRefusesTouchesEvenWhenUnfrozen) {
    VesselStation* pot = open(POT, {-1});
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(audio().timesPlayed("sfx/panci.ogg"), 0);
    EXPECT_EQ(audio().playingLoops(), (std::vector<std::string>{"sfx/mendidih.ogg"}));
    kit::Node* placeholder = showing("gfx/BahanBuahKiwano1.png");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_TRUE(pot->frozen());
    const std::vector<kit::Node*> steam = probe::ofKind("ParticleSystem"); // it boils all the same
    ASSERT_EQ(steam.size(), 1u);
    EXPECT_EQ(steam[0]->position(), kit::Vec2(319, 446));

    tapButton("gfx/ButtonAlat");
    loop->runTicks(1, false);
    ASSERT_EQ(runningScreenName(), "ScenePilihAlat");
    director().popScene();
    loop->runTicks(1, false);
    EXPECT_FALSE(pot->frozen()); // the pot always unfreezes after a push...
    loop->tap(onScreen({318, 437}));
    loop->runTicks(2, false);
    EXPECT_EQ(StandInPilihAlat::log.touchesEnded, 0);
    EXPECT_EQ(pot->gravity(), kit::Vec2(0, 0)); // ...but with nothing in it there is nothing to drag
    EXPECT_EQ(pot->startImage(), nullptr);
}

TEST_F(SceneMasakPanciTest, FireAndWaterPulseWhileItBoils) {
    ASSERT_NE(open(POT), nullptr);
    kit::Node* fire = showing("gfx/SceneMasakPanci/Api.png");
    kit::Node* water = showing("gfx/SceneMasakPanci/Air.png");
    ASSERT_TRUE(fire && water);
    float fireMax = 0, waterMax = 0;
    for (int i = 0; i < 90; ++i) {
        loop->runTicks(1, false);
        fireMax = std::max(fireMax, fire->scale());
        waterMax = std::max(waterMax, water->scale());
    }
    EXPECT_NEAR(fireMax, 1.05f, 0.002f);
    EXPECT_NEAR(waterMax, 1.01f, 0.002f);
}
