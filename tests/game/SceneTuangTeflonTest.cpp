// Serving from the pan: the player drags the pan, the food trails it by one move, the pan's own box
// decides a serve, and a serve tips the food onto the plate with the drop sound as it lands.
#include "DishScreenFixture.h"

namespace {

constexpr kit::Vec2 panHome{475, 486};
constexpr kit::Vec2 foodHome{448, 641};
constexpr kit::Vec2 plateAt{220, 186};
constexpr kit::Vec2 panToFood = panHome - foodHome;

class SceneTuangTeflonTest : public DishScreenFixture {
protected:
    void SetUp() override { open("SceneTuangTeflon", {.isFried = true}); }

    kit::Node* pan() { return picture("gfx/SceneTuangTeflon/Wajan.png"); }
    kit::Node* food() { return picture("gfx/BahanGurita2.png"); }
    kit::Node* next() { return button("gfx/ButtonNext1.png"); }
    bool served() { return next()->positionX() < 700; }
};

} // namespace

TEST_F(SceneTuangTeflonTest, TheFoodTrailsThePanByOneMove) {
    down(panHome + kit::Vec2{10, 10});
    move({400, 400});
    EXPECT_AT(pan(), 390, 390);
    EXPECT_AT(food(), foodHome.x, foodHome.y); // where the pan was before this move, less the offset
    move({300, 350});
    EXPECT_AT(pan(), 290, 340);
    EXPECT_AT(food(), 390 - panToFood.x, 390 - panToFood.y);
    up({300, 350});
}

TEST_F(SceneTuangTeflonTest, ThePansBoxDecidesAServeNotTheFoods) {
    // The pan over the plate's upper edge, the food still clear of it: served.
    down(panHome);
    move({475, 386});
    move({475, 385});
    ASSERT_FALSE(food()->boundingBox().intersectsRect(picture("gfx/Piring.png")->boundingBox()));
    up({475, 385});
    h.wait(0.6);
    EXPECT_TRUE(served());
}

TEST_F(SceneTuangTeflonTest, ATapOnTheRestingPanServesNothing) {
    ASSERT_FALSE(pan()->boundingBox().intersectsRect(picture("gfx/Piring.png")->boundingBox()));
    down(panHome);
    up(panHome);
    h.wait(0.6);
    EXPECT_FALSE(served());
}

TEST_F(SceneTuangTeflonTest, TheFoodOverThePlateWithThePanAwayIsAMiss) {
    down(panHome);
    move(plateAt + panToFood); // the pan goes so that the food, one move behind, comes over the plate
    move({620, 1000});
    ASSERT_TRUE(food()->boundingBox().intersectsRect(picture("gfx/Piring.png")->boundingBox()));
    up({620, 1000});
    h.wait(0.6);
    EXPECT_FALSE(served());
    EXPECT_AT(pan(), panHome.x, panHome.y);
    EXPECT_AT(food(), foodHome.x, foodHome.y);
}

TEST_F(SceneTuangTeflonTest, AServeTipsTheFoodOntoThePlateAndThePanGoesBack) {
    kit::Vec2 overPlate = plateAt + kit::Vec2{0, 100};
    down(panHome);
    move(overPlate);
    move(overPlate);
    up(overPlate);
    const kit::Vec2 tipping = plateAt + kit::Vec2{100, -100};
    h.wait(0.5 - kit::HeadlessLoop::kTick);
    EXPECT_AT(pan(), tipping.x, tipping.y);
    EXPECT_AT(food(), tipping.x - panToFood.x, tipping.y - panToFood.y);
    EXPECT_EQ(played("sfx/jatuh"), 0);
    h.wait(0.5);
    EXPECT_AT(food(), plateAt.x, plateAt.y + 25);
    EXPECT_EQ(played("sfx/jatuh"), 1); // as the food lands
    h.wait(0.5);
    EXPECT_AT(pan(), panHome.x, panHome.y);
    EXPECT_TRUE(served());
}

TEST_F(SceneTuangTeflonTest, ThePanCannotBeGrabbedWhileItGoesBack) {
    down(panHome);
    move({600, 900});
    up({600, 900});
    h.wait(0.2);
    kit::Vec2 moving = pan()->position();
    drag({moving, plateAt});
    h.wait(0.5);
    EXPECT_AT(pan(), panHome.x, panHome.y);
    EXPECT_FALSE(served());
}

namespace {

struct FriedPicture {
    Dish dish;
    const char* picture;
};

class FriedPictureTest : public DishScreenFixture {};

} // namespace

// The pan's and the grill's serving screens choose the picture alike.
TEST_F(FriedPictureTest, TheFoodShowsHowItWasFried) {
    const FriedPicture cases[] = {
        {{.bahan = 4, .isFried = true}, "gfx/BahanIkan2.png"},
        {{.bahan = 4, .isChop = true, .isFried = true}, "gfx/BahanIkan5.png"},
        {{.bahan = 4, .isChop = true, .isFried = true, .isChopFried = true}, "gfx/BahanIkan4.png"},
        {{.bahan = 4, .isChopFried = true}, "gfx/BahanIkan4.png"},
    };
    for (const FriedPicture& c : cases) {
        for (const char* screen : {"SceneTuangTeflon", "SceneTuangBakaran"}) {
            open(screen, c.dish);
            EXPECT_NE(picture(c.picture), nullptr) << screen << " " << c.picture;
            EXPECT_TRUE(h.expectNoMissingPictures());
        }
    }
}
