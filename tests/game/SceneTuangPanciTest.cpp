// Serving from the pot: the boiled food bobs in the water, can be caught while it bobs or swims
// back, lands on the plate with a splash sound, and a missed drop always ends back in the pot.
#include "DishScreenFixture.h"

namespace {

constexpr kit::Vec2 foodHome{466, 628};
constexpr kit::Vec2 hintHome{256, 423};

class SceneTuangPanciTest : public DishScreenFixture {
protected:
    kit::Node* food() { return picture("gfx/BahanGurita1.png"); }
    kit::Node* hint() { return picture("gfx/PetunjukPerintah.png"); }
};

struct PotPicture {
    Dish dish;
    const char* picture;
};

} // namespace

TEST_F(SceneTuangPanciTest, TheFoodShowsHowThePotLeftIt) {
    const PotPicture cases[] = {
        {{.bahan = 3}, "gfx/BahanGurita1.png"},
        {{.bahan = 3, .isChop = true}, "gfx/BahanGurita3.png"},
        {{.bahan = 3, .isChop = true, .isFried = true, .isChopFried = true}, "gfx/BahanGurita3.png"},
        {{.bahan = 8}, "gfx/BahanTelur3.png"},                  // boiled egg
        {{.bahan = 8, .isFried = true}, "gfx/BahanTelur1.png"}, // a fried egg, put in the pot after
        {{.bahan = 8, .isChop = true, .isFried = true}, "gfx/BahanTelur3.png"},
    };
    for (const PotPicture& c : cases) {
        open("SceneTuangPanci", c.dish);
        EXPECT_NE(picture(c.picture), nullptr) << c.picture;
        EXPECT_TRUE(h.expectNoMissingPictures());
    }
}

TEST_F(SceneTuangPanciTest, TheFoodBobsAroundItsPlaceOnceEvery18Seconds) {
    open("SceneTuangPanci");
    EXPECT_FLOAT_EQ(food()->scale(), 0.6f);
    h.wait(3 - kit::HeadlessLoop::kTick); // the opening's tick makes it 3 s
    EXPECT_AT(food(), foodHome.x + 25, foodHome.y + 25);
    EXPECT_NEAR(food()->rotation(), 180, 0.1f);
    h.wait(15);
    EXPECT_AT(food(), foodHome.x, foodHome.y);
    EXPECT_NEAR(food()->rotation(), 1080, 0.1f);
}

TEST_F(SceneTuangPanciTest, ADropOnThePlateLandsWithASplash) {
    open("SceneTuangPanci");
    h.wait(1);
    kit::Node* plate = picture("gfx/Piring.png");
    drag({food()->position(), {217, 300}});
    EXPECT_EQ(played("sfx/jatuh"), 1);
    EXPECT_FALSE(hint()->isVisible());
    h.wait(0.5);
    EXPECT_AT(food(), plate->positionX(), plate->positionY() + 25);
    h.wait(3);
    EXPECT_FALSE(hint()->isVisible());
    EXPECT_AT(food(), 217, 208); // it bobs no more
}

TEST_F(SceneTuangPanciTest, AMissedDropSwimsBackToBobAndTheHintSweepsAgain) {
    open("SceneTuangPanci");
    h.wait(1);
    drag({food()->position(), {300, 900}});
    EXPECT_EQ(played("sfx/jatuh"), 0);
    EXPECT_FALSE(hint()->isVisible());      // until the sweep's first show
    h.wait(0.5 - kit::HeadlessLoop::kTick); // with the drop's own tick, 0.5 s
    EXPECT_AT(food(), foodHome.x, foodHome.y);
    EXPECT_GT(food()->numberOfRunningActions(), 0u); // bobbing again
    h.wait(0.6);
    EXPECT_TRUE(hint()->isVisible());
    EXPECT_AT(hint(), hintHome.x, hintHome.y);
}

TEST_F(SceneTuangPanciTest, TheFoodCanBeCaughtWhileItSwimsBack) {
    open("SceneTuangPanci");
    h.wait(1);
    drag({food()->position(), {300, 900}});
    h.wait(0.25);
    kit::Vec2 halfway = food()->position();
    ASSERT_GT(halfway.y, foodHome.y + 50);

    down(halfway);
    move(halfway + kit::Vec2{-40, 0});
    EXPECT_AT(food(), halfway.x - 40, halfway.y);
    move(kit::Vec2{217, 183});
    up(kit::Vec2{217, 183});
    EXPECT_EQ(played("sfx/jatuh"), 1);
}
