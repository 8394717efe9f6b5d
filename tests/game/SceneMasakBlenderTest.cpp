// The blender station: holding the power button (the blade, the sound, the sinking ingredient, the
// rising and scrolling band, the bubbles), letting go, the Next button, the pictures and bubble
// colours of each dish, the empty jar, and every way out.
#include "DishScreenFixture.h"
#include "ScreenProbe.h"

#include "framework/SceneTags.h"
#include "scenes/stations/BlenderWorks.h"
#include "scenes/stations/SceneMasakBlender.h"

#include "engine/base/Calm.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string POWER_UP = "gfx/SceneMasakBlender/ButtonPower1.png";
const std::string POWER_DOWN = "gfx/SceneMasakBlender/ButtonPower2.png";
const std::string MIXER = "sfx/mixer.ogg";
const std::string NEXT = "gfx/ButtonNext1.png";
constexpr kit::Vec2 POWER{320, 240};
constexpr kit::Vec2 BLADE{319, 603};
constexpr kit::Vec2 LID{318, 697};
constexpr float LANDED = 1.6f; // the lid and the blade are down

class SceneMasakBlenderTest : public DishScreenFixture {
protected:
    void openBlender(const Dish& dish = {.bahan = 3, .alat = 4}) {
        open("SceneMasakBlender", dish);
        h.wait(LANDED);
    }
    // Null when no scene runs or another screen is up. blender() and ingredient() go through it
    // unchecked, so use them only while the station is on the stage.
    SceneMasakBlender* station() const {
        kit::Scene* scene = h.runningScene();
        return scene ? dynamic_cast<SceneMasakBlender*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
    }
    const BlenderWorks& blender() const { return station()->blender(); }
    kit::Sprite* ingredient() const { return station()->ingredient(); }
    bool mixing() {
        std::vector<std::string> loops = h.audio().playingLoops();
        return std::find(loops.begin(), loops.end(), MIXER) != loops.end();
    }
    // The strips change places as the band scrolls, so their stored order says nothing about left
    // to right; sorting makes the gaps and a before-and-after comparison meaningful.
    std::vector<float> stripXs() const {
        std::vector<float> xs;
        for (const kit::Sprite* strip : blender().strips())
            xs.push_back(strip->positionX());
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    kit::Node* next() { return button(NEXT); }
};

} // namespace

TEST_F(SceneMasakBlenderTest, HoldingPowerSpinsTheBladeAndTheBandRisesFivePerFrameThenScrollsEndlessly) {
    openBlender();
    ASSERT_TRUE(h.showsPicture(POWER_UP));
    EXPECT_FALSE(CustomVar::isChop);

    down(POWER);
    EXPECT_TRUE(CustomVar::isChop);
    EXPECT_TRUE(station()->blenderRunning);
    EXPECT_TRUE(h.showsPicture(POWER_DOWN));
    EXPECT_TRUE(mixing());
    EXPECT_TRUE(h.hidesPicture("gfx/PetunjukPerintah.png"));
    // The press and the frame of its tick each take a step.
    for (const kit::Sprite* strip : blender().strips())
        EXPECT_FLOAT_EQ(strip->positionY(), 235);

    // At rest the strips stand at 225, and the press has already given two steps of 5. From 235
    // the limit of 375 is reached after 28 more frames, so the remaining 122 show the band
    // scrolling at full height.
    float y = 235;
    bool bladeSqueezed = false;
    for (int frame = 0; frame < 150; ++frame) {
        h.ticks(1);
        y = std::min(y + 5, 375.0f);
        for (const kit::Sprite* strip : blender().strips())
            ASSERT_FLOAT_EQ(strip->positionY(), y) << "frame " << frame;
        // Three strips 400 apart, one of them always across the jar's middle.
        const std::vector<float> xs = stripXs();
        // Even gaps of 400 must hold on every frame, including one on which a strip is moved from
        // one end to the other; a strip put back with the wrong offset would leave a hole or an
        // overlap.
        ASSERT_FLOAT_EQ(xs[1] - xs[0], 400) << "frame " << frame;
        ASSERT_FLOAT_EQ(xs[2] - xs[1], 400) << "frame " << frame;
        // The window from 90 to 490 is as wide as the gap between strips, so an endless band
        // always has a strip in it, while a row that simply ran off would leave it empty.
        ASSERT_TRUE(std::any_of(xs.begin(), xs.end(), [](float x) { return x >= 90 && x <= 490; }))
            << "frame " << frame;
        // The squeeze comes and goes, so the flag remembers whether any frame caught the blade at
        // less than half its width.
        bladeSqueezed = bladeSqueezed || blender().blade()->scaleX() < 0.5f;
    }
    EXPECT_TRUE(bladeSqueezed);
    EXPECT_FLOAT_EQ(blender().blade()->scaleY(), 1);
}

TEST_F(SceneMasakBlenderTest, TheIngredientSinksFivePerFrameAndVanishesBelow150) {
    openBlender();
    EXPECT_AT(ingredient(), 320, 285);
    down(POWER);
    EXPECT_FLOAT_EQ(ingredient()->positionY(), 275);
    int frames = 0;
    while (ingredient()->isVisible() && frames < 100) {
        h.ticks(1);
        ++frames;
    }
    // From 275, 26 steps of 5 give 145. The step from 150 is still taken, because 150 is not below
    // the limit; the frame after finds 145 and hides the picture without moving it.
    EXPECT_EQ(frames, 27); // down to 145 in 26 frames, hidden on the next
    EXPECT_FLOAT_EQ(ingredient()->positionY(), 145);
    h.ticks(10);
    EXPECT_FLOAT_EQ(ingredient()->positionY(), 145);
    EXPECT_FALSE(ingredient()->isVisible());
}

TEST_F(SceneMasakBlenderTest, TheFirstBubbleComesOnTheFortiethFrameInsideTheJarAndFadesOnePerFrame) {
    openBlender();
    down(POWER); // frame 1
    h.ticks(38);
    EXPECT_TRUE(blender().bubbles().empty());
    h.ticks(1); // frame 40
    ASSERT_EQ(blender().bubbles().size(), 1u);
    const kit::Sprite* bubble = blender().bubbles().front().get();
    // Searching backwards from position 0 can match only at the start, so this tests that the path
    // begins with the stem; the rest of the file name may vary.
    EXPECT_EQ(bubble->picturePath().rfind("gfx/SceneMasakBlender/EfekMerah1", 0), 0u)
        << bubble->picturePath();
    // A bubble starts at 200 and takes its first fade on the frame that makes it.
    EXPECT_EQ(bubble->opacity(), 199);
    EXPECT_GE(bubble->positionX(), 150);
    EXPECT_LE(bubble->positionX(), 500);
    EXPECT_GE(bubble->positionY(), 468);
    EXPECT_LE(bubble->positionY(), 600);
    EXPECT_EQ(bubble->parent(), static_cast<kit::Node*>(blender().mass())); // drawn only inside the jar

    h.ticks(40);
    ASSERT_EQ(blender().bubbles().size(), 2u);
    EXPECT_EQ(blender().bubbles().front()->opacity(), 159);

    // From 200 down to 9 takes 191 frames; the next one hides it and it leaves the jar.
    kit::RefPtr<kit::Sprite> first = blender().bubbles().front();
    // The strong reference taken above keeps the bubble alive after the jar drops it, so its state
    // can still be read. 40 of the 190 frames after its first have already run, and at their end
    // it stands at 199 - 190 = 9.
    h.ticks(190 - 40);
    EXPECT_EQ(first->opacity(), 9);
    EXPECT_TRUE(first->isVisible());
    h.ticks(1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_NE(blender().bubbles().front(), first);
}

TEST_F(SceneMasakBlenderTest, LettingGoStopsBladeAndSoundFadesTheBubblesAndFreezesTheBand) {
    openBlender();
    down(POWER);
    h.ticks(90); // two bubbles
    ASSERT_EQ(blender().bubbles().size(), 2u);
    // The press and 90 ticks make frame 91, after the bubbles of frames 40 and 80. Twelve more
    // make 103, short of the third at 120.
    h.ticks(12); // the blade mid-squeeze
    ASSERT_LT(blender().blade()->scaleX(), 1);
    up(POWER);

    EXPECT_FALSE(station()->blenderRunning);
    EXPECT_TRUE(h.showsPicture(POWER_UP));
    EXPECT_FALSE(mixing());
    EXPECT_FLOAT_EQ(blender().blade()->scaleX(), 1);
    const std::vector<float> xs = stripXs();
    const float y = blender().strips()[0]->positionY();
    const int counter = blender().effectCounter();
    // Just before the release the older bubble stands at 199 - 63 = 136 and the younger at 199 -
    // 23 = 176. The fade goes on although no more blending frames are counted, and takes both to 0
    // within a second.
    h.wait(0.5);
    for (const auto& bubble : blender().bubbles())
        EXPECT_LT(bubble->opacity(), 100);
    h.wait(0.5);
    for (const auto& bubble : blender().bubbles())
        EXPECT_EQ(bubble->opacity(), 0);
    EXPECT_FLOAT_EQ(blender().blade()->scaleX(), 1);
    EXPECT_EQ(stripXs(), xs);
    EXPECT_FLOAT_EQ(blender().strips()[0]->positionY(), y);
    EXPECT_EQ(blender().effectCounter(), counter);

    // Blending again goes on where it stopped: the frame count carries over to the next bubble.
    down(POWER);
    EXPECT_TRUE(mixing());
    // One more than before letting go, not 1: starting the count again would put off the next
    // bubble each time the finger lifts.
    EXPECT_EQ(blender().effectCounter(), counter + 1);
}

TEST_F(SceneMasakBlenderTest, WithTapInsteadOfHoldOneTapStartsItAndTheNextStopsIt) {
    openBlender();
    CustomVar::setTapInsteadOfHold(true);
    down(POWER);
    up(POWER);
    EXPECT_TRUE(station()->blenderRunning) << "lifting the finger does not stop it";
    EXPECT_TRUE(mixing());
    h.ticks(40);
    EXPECT_EQ(blender().bubbles().size(), 1u);
    EXPECT_TRUE(h.showsPicture(POWER_DOWN));

    // In this mode the press itself toggles and the lift does nothing, so the blender must already
    // be stopped while the finger is still down.
    down(POWER);
    EXPECT_FALSE(station()->blenderRunning);
    EXPECT_FALSE(mixing());
    EXPECT_TRUE(h.showsPicture(POWER_UP));
    up(POWER);
    EXPECT_FALSE(station()->blenderRunning) << "the stopping tap's end starts nothing";

    // Left while running: the back key's closing stops it, as it does for a held finger.
    down(POWER);
    up(POWER);
    ASSERT_TRUE(mixing());
    h.back();
    // station() is null once the next screen has taken over; testing it first avoids reading the
    // flag through null. Either state passes, as long as nothing is running.
    EXPECT_FALSE(station() && station()->blenderRunning);
    EXPECT_FALSE(mixing());
}

TEST_F(SceneMasakBlenderTest, OnACalmScreenBubblesComeLessOften) {
    openBlender();
    // A particle rate of 0.4 stretches the spacing to 40 / 0.4 = 100 frames. The press is frame 1,
    // so 98 ticks reach 99 and one more brings the bubble.
    kit::setCalm({.particleRate = 0.4f});
    down(POWER); // frame 1
    h.ticks(98);
    EXPECT_TRUE(blender().bubbles().empty());
    h.ticks(1); // frame 100
    EXPECT_EQ(blender().bubbles().size(), 1u) << "every 100th frame instead of every 40th";
    up(POWER);
    // The calm setting is not part of the screen, so it is put back to its defaults before other
    // tests run.
    kit::setCalm({});
}

TEST_F(SceneMasakBlenderTest, ReleasingWhileTheLidLandsLeavesTheBladeToLandInItsPlace) {
    // Opened directly, because openBlender() would wait until everything has landed.
    open("SceneMasakBlender", {.bahan = 3, .alat = 4});
    h.wait(0.6); // the lid and the blade are on their way down
    down(POWER);
    h.ticks(20);
    // Letting go resets the blade's squeeze while its drop is still going on. The reset must leave
    // the drop alone, or the blade would hang above its place.
    up(POWER);
    h.wait(1.2);
    EXPECT_TRUE(h.showsPicture("gfx/SceneMasakBlender/BlenderSendok.png", world(BLADE)));
    EXPECT_TRUE(h.showsPicture("gfx/SceneMasakBlender/BlenderTutup.png", world(LID)));
    EXPECT_FLOAT_EQ(blender().blade()->scaleX(), 1);
}

TEST_F(SceneMasakBlenderTest, NextSlidesInAtTheFirstPressOnlyAndStays) {
    openBlender();
    ASSERT_NE(next(), nullptr);
    EXPECT_TRUE(h.hidesPicture(NEXT));
    // The button exists from the start but waits at x 790, right of the 640 wide layout, and comes
    // in to 590.
    EXPECT_NEAR(next()->positionX(), 790, 0.1);
    tap(POWER);
    h.wait(0.6);
    EXPECT_TRUE(h.showsPicture(NEXT, world({590, static_cast<float>(CustomVar::jarakY) + 801}), 1));
    tap(POWER);
    h.wait(0.6);
    EXPECT_NEAR(next()->positionX(), 590, 0.1); // not slid a second time
    ASSERT_TRUE(h.tapPicture(NEXT));
    EXPECT_TRUE(h.waitForScene("SceneTuangBlender", 1));
    EXPECT_EQ(CustomVar::selectedAlat, 4);
    EXPECT_TRUE(CustomVar::isChop);
}

TEST_F(SceneMasakBlenderTest, AnEmptyJarHasADeadPowerButtonAndNoWayForward) {
    openBlender({.bahan = -1, .alat = 4});
    // Lid and blade wait above the screen; the strips show their placeholder.
    EXPECT_AT(blender().lid(), LID.x, LID.y + 800);
    EXPECT_AT(blender().blade(), BLADE.x, BLADE.y + 800);
    for (const kit::Sprite* strip : blender().strips())
        EXPECT_EQ(strip->picturePath(), "gfx/BahanGurita6.png");
    tap(POWER);
    h.wait(1);
    EXPECT_FALSE(CustomVar::isChop);
    EXPECT_FALSE(station()->blenderRunning);
    EXPECT_FALSE(mixing());
    EXPECT_TRUE(h.showsPicture(POWER_UP));
    EXPECT_TRUE(h.hidesPicture(NEXT));
    EXPECT_FLOAT_EQ(blender().strips()[0]->positionY(), 225);
}

namespace {

struct Frame {
    const char* label;
    kit::Size size;
};

void PrintTo(const Frame& c, std::ostream* os) { *os << c.label; }

class BlenderOnFrames : public SceneMasakBlenderTest, public ::testing::WithParamInterface<Frame> {};

} // namespace

// However tall the frame, what waits above the jar is out of sight, and an ingredient still drops
// onto its place with the lid and the blade landing on theirs.
TEST_P(BlenderOnFrames, WhatWaitsAboveTheJarIsOutOfSightAndLandsInPlace) {
    h.options().frameSize = GetParam().size;
    // With no ingredient nothing drops, so the lid, the blade and the placeholder ingredient stay
    // in their waiting places and can be checked against the top of the frame.
    openBlender({.bahan = -1, .alat = 4});
    EXPECT_TRUE(h.hidesPicture("gfx/BahanGurita1.png"));
    EXPECT_TRUE(h.hidesPicture("gfx/SceneMasakBlender/BlenderTutup.png"));
    EXPECT_TRUE(h.hidesPicture("gfx/SceneMasakBlender/BlenderSendok.png"));
    // The run is ended and the game's state cleared so that the second opening inherits nothing
    // from the empty jar.
    h.end();
    resetGameState();

    openBlender({.bahan = 3, .alat = 4});
    EXPECT_AT(ingredient(), 320, 285);
    EXPECT_AT(blender().lid(), LID.x, LID.y);
    EXPECT_AT(blender().blade(), BLADE.x, BLADE.y);
    EXPECT_TRUE(h.showsPicture("gfx/BahanGurita1.png"));
}

INSTANTIATE_TEST_SUITE_P(Frames, BlenderOnFrames,
                         ::testing::Values(Frame{"Design", {640, 1136}}, Frame{"Tall", {1080, 2400}},
                                           Frame{"Taller", {1080, 2640}},
                                           Frame{"FarTallerThanAnyPhone", {720, 2400}}));

namespace {

// Picture numbers in the table follow the dish's flags. The blend is 6 when raw and 7 when fried.
// The ingredient is 1 raw, 2 fried, 3 cut and raw, 4 cut and fried with isChopFried, 5 cut and
// fried without it.
struct Plate {
    const char* label;
    Dish dish;
    const char* ingredient; // as it drops into the jar
    const char* blended;    // the strips
    const char* bubbles;    // stem of the bubble pictures
};

void PrintTo(const Plate& c, std::ostream* os) { *os << c.label; }

class BlenderPictures : public SceneMasakBlenderTest, public ::testing::WithParamInterface<Plate> {};

} // namespace

TEST_P(BlenderPictures, TheDishPicksIngredientBlendAndBubbleColour) {
    const Plate& c = GetParam();
    openBlender(c.dish);
    EXPECT_EQ(ingredient()->picturePath(), c.ingredient);
    EXPECT_EQ(ingredient()->anchorPoint(), (kit::Vec2{0.5f, 0}));
    for (const kit::Sprite* strip : blender().strips())
        EXPECT_EQ(strip->picturePath(), c.blended);
    EXPECT_EQ(blender().effectColour(), c.bubbles);
    down(POWER);
    h.ticks(39);
    ASSERT_EQ(blender().bubbles().size(), 1u);
    EXPECT_EQ(blender().bubbles().front()->picturePath().rfind(
                  std::string("gfx/SceneMasakBlender/") + c.bubbles, 0),
              0u);
    EXPECT_TRUE(h.expectNoMissingPictures());
}

INSTANTIATE_TEST_SUITE_P(
    Dishes, BlenderPictures,
    ::testing::Values(
        Plate{
            "RawKiwano", {.bahan = 0}, "gfx/BahanBuahKiwano1.png", "gfx/BahanBuahKiwano6.png", "EfekKuning1"},
        Plate{"FriedKiwano",
              {.bahan = 0, .isFried = true},
              "gfx/BahanBuahKiwano2.png",
              "gfx/BahanBuahKiwano7.png",
              "EfekCoklat1"},
        Plate{
            "RawDragonFruit", {.bahan = 1}, "gfx/BahanBuahNaga1.png", "gfx/BahanBuahNaga6.png", "EfekBiru1"},
        Plate{"FriedCutGinseng",
              {.bahan = 2, .isChop = true, .isFried = true},
              "gfx/BahanGingseng5.png",
              "gfx/BahanGingseng7.png",
              "EfekCoklat2"},
        Plate{"CutOctopus",
              {.bahan = 3, .isChop = true},
              "gfx/BahanGurita3.png",
              "gfx/BahanGurita6.png",
              "EfekMerah1"},
        Plate{"FriedFishCutBeforeFrying",
              {.bahan = 4, .isChop = true, .isFried = true, .isChopFried = true},
              "gfx/BahanIkan4.png",
              "gfx/BahanIkan7.png",
              "EfekCoklat2"},
        Plate{"FriedCactus",
              {.bahan = 5, .isFried = true},
              "gfx/BahanKaktus2.png",
              "gfx/BahanKaktus7.png",
              "EfekHijau2"},
        Plate{"RawAloe", {.bahan = 6}, "gfx/BahanLidahBuaya1.png", "gfx/BahanLidahBuaya6.png", "EfekHijau1"},
        Plate{"FriedHoney",
              {.bahan = 7, .isFried = true},
              "gfx/BahanMadu2.png",
              "gfx/BahanMadu7.png",
              "EfekCoklat1"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BlenderWorksColours, IngredientsTheBlenderRefusesHaveNoColour) {
    for (int bahan : {-1, 8, 9, 10}) {
        EXPECT_EQ(BlenderWorks::effectColourOf(bahan, false), "") << bahan;
        EXPECT_EQ(BlenderWorks::effectColourOf(bahan, true), "") << bahan;
    }
    // Shows that an accepted ingredient still gets a colour and that frying changes it: ingredient
    // 3 is EfekMerah1 raw and EfekMerah2 fried.
    EXPECT_EQ(BlenderWorks::effectColourOf(3, true), "EfekMerah2");
}

namespace {

struct ExitCase {
    const char* label;
    WayOut exit;
    Dish dish;
    const char* screen;
    bool writesTool; // selectedAlat = 4 and isChopFried cleared
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.label; }

class BlenderExits : public SceneMasakBlenderTest, public ::testing::WithParamInterface<ExitCase> {};

} // namespace

TEST_P(BlenderExits, EveryWayOutGoesWhereItShouldAndNamesTheBlender) {
    const ExitCase& c = GetParam();
    openBlender(c.dish);
    // The Next button comes in only after a first press, so this exit needs one; the wait lets it
    // finish sliding.
    if (c.exit == WayOut::Next) tap(POWER);
    h.wait(0.6);
    // Set to something other than the blender's 4, so that afterwards 4 can only have been written
    // on the way out, and 1 means that nothing was.
    CustomVar::selectedAlat = 1;
    ASSERT_TRUE(leaveBy(c.exit));
    EXPECT_TRUE(h.waitForScene(c.screen, 1));
    EXPECT_EQ(CustomVar::selectedAlat, c.writesTool ? 4 : 1);
    EXPECT_EQ(CustomVar::isChopFried, c.writesTool ? false : c.dish.isChopFried);
    EXPECT_GE(played("sfx/touch"), 1);
}

// Only one case keeps the tool and the flag: ingredient 7, blended and not fried, leaving for the
// tools. The case after it differs in isFried alone and is written as usual, so being blended is
// not enough.
INSTANTIATE_TEST_SUITE_P(
    Ways, BlenderExits,
    ::testing::Values(
        ExitCase{
            "HomeToTheMonsters", WayOut::Home, {.bahan = 3, .isChopFried = true}, "ScenePilihKarakter", true},
        ExitCase{"BackKeyToTheMonsters", WayOut::BackKey, {.bahan = -1}, "ScenePilihKarakter", true},
        ExitCase{"NextToServing", WayOut::Next, {.bahan = 5, .isFried = true}, "SceneTuangBlender", true},
        ExitCase{"ToolButtonPushesTheTools", WayOut::Alat, {.bahan = 7}, "ScenePilihAlat", true},
        ExitCase{"BlendedHoneyOpensTheToolsWithoutClosing",
                 WayOut::Alat,
                 {.bahan = 7, .isChop = true, .isChopFried = true},
                 "ScenePilihAlat",
                 false},
        ExitCase{"BlendedFriedHoneyClosesAsUsual",
                 WayOut::Alat,
                 {.bahan = 7, .isChop = true, .isFried = true, .isChopFried = true},
                 "ScenePilihAlat",
                 true},
        ExitCase{"IngredientButtonPushesThePantry",
                 WayOut::Bahan,
                 {.bahan = 1, .isChopFried = true},
                 "ScenePilihBahan",
                 true}),
    [](const auto& info) { return std::string(info.param.label); });
