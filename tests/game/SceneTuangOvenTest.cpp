// Serving from the oven: the baked dish is dragged from the tray onto the plate, where it drops
// behind the rim and settles its own way; a miss goes back to where the drag began; Next leads to
// eating once the dish is served and Back to a fresh, empty oven.
#include "scenes/serving/SceneTuangOven.h"

#include "DishScreenFixture.h"
#include "ScreenProbe.h"

#include <ostream>
#include <string>

namespace {

constexpr kit::Vec2 TRAY{462, 255};
constexpr kit::Vec2 HINT_HOME{462, 355};
constexpr kit::Vec2 ON_PLATE{257, 160};
constexpr kit::Vec2 BESIDE_PLATE{560, 700};

class SceneTuangOvenTest : public DishScreenFixture {
protected:
    void openServing(const Dish& dish = {.bahan = 4, .alat = 6}) {
        open("SceneTuangOven", dish);
        h.wait(0.6);
    }
    kit::Node* food(const char* path = "gfx/BahanIkan1.png") { return picture(path); }
    static bool onPlate() { return dynamic_cast<SceneTuangOven&>(*runningScreen()).onPlate(); }
    // The middle of the food's picture (it stands on its bottom edge).
    static kit::Vec2 middleOf(const kit::Node* node) {
        const kit::Rect box = node->boundingBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    kit::Node* next() { return button("gfx/ButtonNext1.png"); }
};

struct ServedPicture {
    const char* label;
    Dish dish;
    const char* picture;
    float scale;
};

void PrintTo(const ServedPicture& c, std::ostream* os) { *os << c.label; }

class OvenServedPictures : public SceneTuangOvenTest, public ::testing::WithParamInterface<ServedPicture> {};

} // namespace

TEST_P(OvenServedPictures, TheDishWaitsOnTheTrayAsTheOvenLeftIt) {
    const ServedPicture& c = GetParam();
    openServing(c.dish);
    kit::Node* dish = food(c.picture);
    ASSERT_NE(dish, nullptr);
    EXPECT_FLOAT_EQ(dish->scale(), c.scale);
    EXPECT_AT(dish, TRAY.x, TRAY.y);
    EXPECT_TRUE(h.expectNoMissingPictures());
}

INSTANTIATE_TEST_SUITE_P(
    Dishes, OvenServedPictures,
    ::testing::Values(
        ServedPicture{"RawFish", {.bahan = 4}, "gfx/BahanIkan1.png", 1.15f},
        ServedPicture{"FriedFishSmaller", {.bahan = 4, .isFried = true}, "gfx/BahanIkan2.png", 0.85f},
        ServedPicture{
            "CutThenFried", {.bahan = 3, .isChop = true, .isFried = true}, "gfx/BahanGurita5.png", 0.85f},
        ServedPicture{"FriedAfterTheCut",
                      {.bahan = 3, .isChop = true, .isFried = true, .isChopFried = true},
                      "gfx/BahanGurita4.png",
                      0.85f},
        ServedPicture{"UnfriedEggShowsBoiled", {.bahan = 8}, "gfx/BahanTelur3.png", 1.15f}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {

struct LandingCase {
    const char* label;
    Dish dish;
    const char* picture;
    kit::Vec2 restsAt; // the bottom centre of the picture
    float rotation;
};

void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.label; }

class OvenLandings : public SceneTuangOvenTest, public ::testing::WithParamInterface<LandingCase> {};

} // namespace

TEST_P(OvenLandings, ADropOnThePlateSettlesBehindTheRim) {
    const LandingCase& c = GetParam();
    openServing(c.dish);
    kit::Node* dish = food(c.picture);
    ASSERT_NE(dish, nullptr);
    EXPECT_TRUE(h.hidesPicture("gfx/ButtonNext1.png")); // nothing to go on with yet
    drag({middleOf(dish), ON_PLATE});
    EXPECT_TRUE(onPlate());
    h.wait(1.5);
    EXPECT_AT(dish, c.restsAt.x, c.restsAt.y);
    EXPECT_NEAR(dish->rotation(), c.rotation, 0.01f);
    EXPECT_GE(played("sfx/jatuh"), 1);
    EXPECT_TRUE(probe::drawnAbove(picture("gfx/SceneTuangOven/PiringDepan.png"), dish));
    EXPECT_TRUE(
        probe::drawnAbove(next()->parent(), picture("gfx/SceneTuangOven/PiringDepan.png"))); // the menu
    EXPECT_AT(next(), 590, CustomVar::jarakY + 801);

    // Served: it cannot be picked up again.
    drag({middleOf(dish), BESIDE_PLATE});
    h.wait(1);
    EXPECT_AT(dish, c.restsAt.x, c.restsAt.y);
}

// The plate front stands at (245, 102); the dish is carried to 100 above it and drops 85 (105 for a
// whole ginseng root), then a whole honeycomb or aloe leaf slides (-70, -20) or (50, -20) and tips.
INSTANTIATE_TEST_SUITE_P(
    Dishes, OvenLandings,
    ::testing::Values(
        LandingCase{"Fish", {.bahan = 4}, "gfx/BahanIkan1.png", {245, 117}, 0},
        LandingCase{"WholeHoneyTipsLeft", {.bahan = 7}, "gfx/BahanMadu1.png", {175, 97}, 30},
        LandingCase{"WholeAloeTipsRight", {.bahan = 6}, "gfx/BahanLidahBuaya1.png", {295, 97}, -30},
        LandingCase{"WholeGinsengSitsLower", {.bahan = 2}, "gfx/BahanGingseng1.png", {245, 97}, 0},
        LandingCase{
            "CutHoneyLiesLikeAnyDish", {.bahan = 7, .isChop = true}, "gfx/BahanMadu3.png", {245, 117}, 0},
        LandingCase{"CutAloeLiesLikeAnyDish",
                    {.bahan = 6, .isChop = true},
                    "gfx/BahanLidahBuaya3.png",
                    {245, 117},
                    0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SceneTuangOvenTest, AMissGoesBackAndCannotBeCaughtOnTheWay) {
    openServing();
    kit::Node* dish = food();
    kit::Node* hint = picture("gfx/PetunjukPerintah.png");
    drag({middleOf(dish), {500, 600}, BESIDE_PLATE});
    EXPECT_EQ(played("sfx/jatuh"), 0);
    EXPECT_FALSE(hint->isVisible()); // back at its place, hidden until its sweep shows it
    EXPECT_NEAR(hint->positionX(), HINT_HOME.x, 2);
    EXPECT_NEAR(hint->positionY(), HINT_HOME.y, 3);

    // On its way back it slips through the fingers.
    h.wait(0.2);
    const kit::Vec2 halfway = dish->position();
    ASSERT_GT(halfway.y, TRAY.y + 50);
    drag({middleOf(dish), ON_PLATE});
    EXPECT_FALSE(onPlate());
    h.wait(0.4);
    EXPECT_AT(dish, TRAY.x, TRAY.y);
    EXPECT_FALSE(hint->isVisible());
    h.wait(0.6);
    EXPECT_TRUE(hint->isVisible()); // the sweep shows it again

    // At rest it can be caught again.
    drag({middleOf(dish), ON_PLATE});
    EXPECT_TRUE(onPlate());
}

TEST_F(SceneTuangOvenTest, TheSlightestOverlapWithThePlateCounts) {
    openServing();
    kit::Node* dish = food();
    const kit::Rect plate = picture("gfx/SceneTuangOven/Piring.png")->boundingBox();
    const kit::Rect box = dish->boundingBox();
    const kit::Vec2 grab = middleOf(dish);
    // Move the food so its left edge lies one point inside the plate's right edge.
    const float dx = (plate.origin.x + plate.size.width - 1) - box.origin.x;
    const float dy = (plate.origin.y + plate.size.height / 2) - box.origin.y;
    const kit::Vec2 dropAt = grab + kit::Vec2{dx, dy};
    drag({grab, dropAt});
    EXPECT_TRUE(onPlate());

    openServing();
    dish = food();
    const kit::Rect box2 = dish->boundingBox();
    const kit::Vec2 grab2 = middleOf(dish);
    const float dx2 = (plate.origin.x + plate.size.width + 1) - box2.origin.x;
    drag({grab2, grab2 + kit::Vec2{dx2, dy}});
    EXPECT_FALSE(onPlate()); // a point short
}

TEST_F(SceneTuangOvenTest, NextLeadsToEatingWithTheDishUntouched) {
    openServing({.bahan = 7, .isFried = true, .alat = 6});
    drag({middleOf(food("gfx/BahanMadu2.png")), ON_PLATE});
    h.wait(0.6);
    ASSERT_TRUE(h.tapPicture("gfx/ButtonNext1.png"));
    EXPECT_GE(played("sfx/touch"), 1);
    EXPECT_TRUE(h.waitForScene("SceneMakan", 1));
    EXPECT_EQ(CustomVar::selectedBahan, 7);
    EXPECT_TRUE(CustomVar::isFried);
    EXPECT_EQ(CustomVar::selectedAlat, 6);
    h.wait(1);
    EXPECT_TRUE(h.showsPicture("gfx/BahanMadu2.png"));
}

TEST_F(SceneTuangOvenTest, BackReturnsToAFreshEmptyOven) {
    for (bool served : {false, true}) {
        openServing();
        if (served) drag({middleOf(food()), ON_PLATE});
        ASSERT_TRUE(h.tapPicture("gfx/ButtonBack1.png"));
        EXPECT_EQ(CustomVar::selectedBahan, -1);
        EXPECT_TRUE(h.waitForScene("SceneMasakOven", 1));
        h.wait(1);
        EXPECT_TRUE(h.hidesPicture("gfx/BahanIkan1.png")) << (served ? "served" : "not served");
    }
}

TEST_F(SceneTuangOvenTest, TheBackKeyGoesBackToo) {
    openServing();
    h.back();
    EXPECT_EQ(CustomVar::selectedBahan, -1);
    EXPECT_TRUE(h.waitForScene("SceneMasakOven", 1));
}
