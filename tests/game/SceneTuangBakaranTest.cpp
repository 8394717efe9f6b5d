// Serving from the grill: the player drags the food itself; on the plate it is laid on the centre,
// and a miss sends it back to where the drag began.
#include "DishScreenFixture.h"

namespace {

constexpr kit::Vec2 foodHome{399, 588};
constexpr kit::Vec2 plateAt{221, 185};

class SceneTuangBakaranTest : public DishScreenFixture {
protected:
    void SetUp() override { open("SceneTuangBakaran", {.isFried = true, .alat = 2}); }

    kit::Node* food() { return picture("gfx/BahanGurita2.png"); }
};

} // namespace

TEST_F(SceneTuangBakaranTest, TheFoodLiesTiltedBesideThePlate) {
    EXPECT_AT(food(), foodHome.x, foodHome.y);
    EXPECT_FLOAT_EQ(food()->scale(), 0.7f);
    EXPECT_FLOAT_EQ(food()->rotation(), -20);
    EXPECT_EQ(picture("gfx/SceneTuangTeflon/Wajan.png"), nullptr);
}

TEST_F(SceneTuangBakaranTest, ADropOnThePlateLaysTheFoodOnItsCentreAsItLandsWithASound) {
    drag({foodHome, {250, 300}});
    EXPECT_EQ(played("sfx/jatuh"), 0);
    h.wait(0.5 - kit::HeadlessLoop::kTick);
    EXPECT_AT(food(), plateAt.x, plateAt.y);
    EXPECT_EQ(played("sfx/jatuh"), 1);
}

TEST_F(SceneTuangBakaranTest, AMissGoesBackToWhereTheDragBeganAndCannotBeCaughtOnTheWay) {
    drag({foodHome + kit::Vec2{5, 5}, {560, 900}});
    h.wait(0.2);
    kit::Vec2 moving = food()->position();
    ASSERT_GT(moving.y, foodHome.y + 50);
    drag({moving, plateAt});
    h.wait(0.5);
    EXPECT_AT(food(), foodHome.x, foodHome.y);
    EXPECT_EQ(played("sfx/jatuh"), 0);

    down(foodHome); // back at rest it can be dragged again
    move({100, 700});
    EXPECT_AT(food(), 100, 700);
    up({100, 700});
}
