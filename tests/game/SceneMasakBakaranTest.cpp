// The grill: its glowing embers and its sound.
#include "VesselStationFixture.h"

namespace {

class SceneMasakBakaranTest : public VesselStationTest {};

} // namespace

TEST_F(SceneMasakBakaranTest, EmbersGlowUnderTheGrateWhileTheOilSizzles) {
    VesselStation* grill = open("SceneMasakBakaran", {1});
    ASSERT_NE(grill, nullptr);
    EXPECT_EQ(audio().playingLoops(), (std::vector<std::string>{"sfx/minyak.ogg"}));
    EXPECT_EQ(audio().timesPlayed("sfx/panci.ogg"), 0);
    kit::Node* embers = showing("gfx/SceneMasakBakaran/BaraApi.png");
    ASSERT_NE(embers, nullptr);
    int lowest = 255;
    for (int i = 0; i < 100; ++i) {
        loop->runTicks(1, false);
        lowest = std::min<int>(lowest, embers->opacity());
    }
    EXPECT_EQ(lowest, 0); // faded right out at 1.6 s
    loop->runSeconds(1, false);
    EXPECT_EQ(embers->opacity(), 255); // and glowing again a second later
    EXPECT_TRUE(
        drawnAbove(grill->startImage(), grill->endImage())); // the raw picture fades off the roasted one
}
