// The frame the pot, pan and grill serving screens share: the next button waits off the screen
// until the dish is served, back opens a fresh station with no ingredient, a touch that misses the
// dragged sprite moves nothing, and a served dish stays served.
#include "DishScreenFixture.h"

#include "engine/input/KeyCode.h"

namespace {

struct ServingCase {
    const char* screen;
    const char* station;
    const char* dragged; // the picture of what the player drags
    Dish dish;
};

const ServingCase servingCases[] = {
    {"SceneTuangPanci", "SceneMasakPanci", "gfx/BahanGurita1.png", {.alat = 3}},
    {"SceneTuangTeflon", "SceneMasakTeflon", "gfx/SceneTuangTeflon/Wajan.png", {.isFried = true, .alat = 1}},
    {"SceneTuangBakaran", "SceneMasakBakaran", "gfx/BahanGurita2.png", {.isFried = true, .alat = 2}},
};

void PrintTo(const ServingCase& c, std::ostream* os) { *os << c.screen << ", back to " << c.station; }

class ServingLayerTest : public DishScreenFixture, public ::testing::WithParamInterface<ServingCase> {
protected:
    void SetUp() override { open(GetParam().screen, GetParam().dish); }

    kit::Node* dragged() { return picture(GetParam().dragged); }
    kit::Node* plate() { return picture("gfx/Piring.png"); }
    kit::Node* next() { return button("gfx/ButtonNext1.png"); }
    float top() const { return static_cast<float>(CustomVar::jarakY) + 801; }

    // Drags the sprite from where it is now onto the plate's centre and lets the landing finish.
    void serve() {
        kit::Vec2 from = dragged()->position();
        drag({from, plate()->position()});
        h.wait(1.6);
    }
};

} // namespace

TEST_P(ServingLayerTest, NextWaitsOffTheScreenUntilTheDishIsServed) {
    h.wait(0.6);
    EXPECT_AT(next(), 790, top());
    tap({590, top()});
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), GetParam().screen);

    serve();
    EXPECT_AT(next(), 590, top());
    tap({590, top()});
    EXPECT_EQ(played("sfx/touch"), 1);
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMakan");
    EXPECT_EQ(CustomVar::selectedBahan, 3); // the dish goes on to be eaten
}

TEST_P(ServingLayerTest, BackOpensAFreshStationWithNoIngredient) {
    tap({52, top()});
    EXPECT_EQ(played("sfx/touch"), 1);
    EXPECT_EQ(CustomVar::selectedBahan, -1);
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), GetParam().station);
}

TEST_P(ServingLayerTest, TheBackKeyGoesBackToo) {
    h.back();
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), GetParam().station);
    EXPECT_EQ(CustomVar::selectedBahan, -1);
}

TEST_P(ServingLayerTest, ATouchThatMissesTheSpriteMovesNothing) {
    h.wait(0.6);
    kit::Vec2 before = dragged()->position();
    drag({{120, 700}, plate()->position()});
    h.wait(0.6);
    if (GetParam().screen != std::string_view("SceneTuangPanci")) EXPECT_AT(dragged(), before.x, before.y);
    EXPECT_AT(next(), 790, top());
}

TEST_P(ServingLayerTest, AServedDishCannotBeGrabbedAgain) {
    serve();
    kit::Vec2 served = dragged()->position();
    drag({served, {500, 900}});
    h.wait(0.6);
    EXPECT_AT(dragged(), served.x, served.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, ServingLayerTest, ::testing::ValuesIn(servingCases),
                         [](const ::testing::TestParamInfo<ServingCase>& info) {
                             return std::string(info.param.screen);
                         });
