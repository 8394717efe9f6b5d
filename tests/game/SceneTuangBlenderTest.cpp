// Serving from the blender: the lid flying off, dragging the jar onto the bowl (the pour, the food
// rising, Next to the eating scene), a drop beside the bowl, the pictures of a plain and a fried
// blend, the drawing order while the jar is carried, and the way back to a fresh blender.
#include "DishScreenFixture.h"
#include "ScreenProbe.h"

#include "framework/SceneTags.h"
#include "scenes/serving/SceneTuangBlender.h"
#include "scenes/stations/SceneMasakBlender.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr kit::Vec2 JAR{465, 399};
constexpr kit::Vec2 OVER_THE_BOWL{240, 260};
constexpr kit::Vec2 BESIDE_THE_BOWL{560, 700};
constexpr double LID_GONE = 2.6;
// Seconds from the drop until the jar is home and the screen unfrozen. It is longer than LID_GONE,
// which the test with the flying lid relies on.
constexpr double POUR = 3.9;
const std::string JAR_PICTURE = "gfx/SceneTuangBlender/BlenderKaca.png";
const std::string BOWL = "gfx/SceneTuangBlender/Piring.png";
const std::string NEXT = "gfx/ButtonNext1.png";
const Dish BLENDED_OCTOPUS{.bahan = 3, .isChop = true, .alat = 4};

class SceneTuangBlenderTest : public DishScreenFixture {
protected:
    // By default the lid has flown off before the test acts; a short wait such as 0.2 catches it
    // in flight.
    void openServing(const Dish& dish = BLENDED_OCTOPUS, double wait = LID_GONE) {
        open("SceneTuangBlender", dish);
        h.wait(wait);
    }
    SceneTuangBlender* screen() const {
        kit::Scene* scene = h.runningScene();
        return scene ? dynamic_cast<SceneTuangBlender*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
    }
    kit::Sprite* jar() const { return screen()->jar(); }
    // Starts at the jar's present position, so the touch lands on it wherever it is, and passes
    // the midpoint: from (465, 399) to (240, 260) that is (352.5, 329.5).
    void carryJarTo(kit::Vec2 to) { drag({jar()->position(), (jar()->position() + to) * 0.5f, to}, 0.3); }
    // Needs allNodes in drawing order: a higher index is drawn later, on top. A node that isn't in
    // the list gets the list's size and so ranks above every other.
    static int drawIndex(const kit::Node* node) {
        const std::vector<kit::Node*> order = probe::allNodes();
        return static_cast<int>(std::find(order.begin(), order.end(), node) - order.begin());
    }
    // Brings an angle into the range from 0 up to 360: -105 becomes 255 and 360 becomes 0. fmod
    // keeps the sign of its first argument, hence the added turn and the second fmod.
    static float turn(const kit::Node* node) {
        return std::fmod(std::fmod(node->rotation(), 360.0f) + 360.0f, 360.0f);
    }
};

} // namespace

// Checks the pour at set times after the drop: 0.5, 0.6, 1.1, 1.6, 2.6 and 3.95 s. The waits add
// up, so changing one moves every later check.
TEST_F(SceneTuangBlenderTest, ADropOnTheBowlPoursTheBlendAndTheFoodRisesThenNextLeadsToEating) {
    openServing();
    EXPECT_TRUE(h.hidesPicture(NEXT));
    EXPECT_TRUE(h.hidesPicture("gfx/BahanGurita3.png")); // the bowl is empty
    carryJarTo(OVER_THE_BOWL);

    EXPECT_TRUE(screen()->frozen());
    EXPECT_TRUE(screen()->poured());
    h.wait(0.5);
    EXPECT_AT(jar(), 385, 424);
    h.wait(0.1);
    EXPECT_FALSE(screen()->blendedFill()->isVisible());
    h.wait(0.5); // tipped, pouring
    EXPECT_NEAR(turn(jar()), 255, 0.5);
    EXPECT_EQ(played("sfx/tuang_adonan"), 1);
    // Copied while the sound plays, because the screen resets its id to -1 afterwards and the stop
    // event below is matched by id.
    const int pourId = screen()->pourSoundId;
    EXPECT_NE(pourId, -1);
    h.wait(0.5); // 1.6 s: the food shows and starts to rise
    EXPECT_TRUE(screen()->servedFood()->isVisible());
    h.wait(1.0);
    EXPECT_EQ(screen()->pourSoundId, -1);
    const auto& events = h.audio().events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const kit::AudioEvent& e) {
        return e.kind == kit::AudioEvent::Kind::EffectStopped && e.id == static_cast<kit::EffectId>(pourId);
    }));
    EXPECT_TRUE(h.showsPicture("gfx/BahanGurita3.png", world({225, 175})));
    EXPECT_FLOAT_EQ(screen()->servedFood()->scale(), 0.6f);

    // 2.6 s have passed, so this waits 1.35 s more, to 3.95 s, just past the jar's return.
    h.wait(POUR - 2.6 + 0.05);
    EXPECT_FALSE(screen()->frozen());
    EXPECT_AT(jar(), JAR.x, JAR.y);
    EXPECT_NEAR(turn(jar()), 0, 0.5);
    for (const kit::Sprite* stream : screen()->streams())
        EXPECT_FALSE(stream->isVisible());
    EXPECT_TRUE(h.showsPicture(NEXT, world({590, static_cast<float>(CustomVar::jarakY) + 801})));

    // Poured once: the jar stays on its base.
    carryJarTo(OVER_THE_BOWL);
    // A second pour would still hold the screen frozen after 1 s, so the unfrozen screen shows
    // there was none.
    h.wait(1);
    EXPECT_AT(jar(), JAR.x, JAR.y);
    EXPECT_FALSE(screen()->frozen());

    ASSERT_TRUE(h.tapPicture(NEXT));
    EXPECT_TRUE(h.waitForScene("SceneMakan", 1));
    EXPECT_EQ(CustomVar::selectedBahan, 3);
    EXPECT_TRUE(CustomVar::isChop);
    EXPECT_EQ(CustomVar::selectedAlat, 4);
}

TEST_F(SceneTuangBlenderTest, ADropBesideTheBowlSendsTheJarBackToBeDraggedAgain) {
    openServing();
    carryJarTo(BESIDE_THE_BOWL);
    // Unlike a pour, the way back doesn't freeze the screen; the jar itself refuses touches, as
    // the next test shows.
    EXPECT_FALSE(screen()->frozen());
    EXPECT_FALSE(screen()->poured());
    EXPECT_TRUE(h.hidesPicture("gfx/PetunjukPerintah.png"));
    h.wait(1.05);
    EXPECT_AT(jar(), JAR.x, JAR.y);
    EXPECT_LT(drawIndex(jar()),
              drawIndex(picture("gfx/SceneTuangBlender/BlenderDudukan.png"))); // behind its base
    h.wait(0.2);
    EXPECT_TRUE(h.showsPicture("gfx/PetunjukPerintah.png")); // sweeping again
    EXPECT_TRUE(h.hidesPicture(NEXT));
    EXPECT_EQ(played("sfx/tuang_adonan"), 0);

    carryJarTo(OVER_THE_BOWL);
    EXPECT_TRUE(screen()->poured());
}

TEST_F(SceneTuangBlenderTest, AJarOnItsWayBackCannotBeCaught) {
    openServing();
    carryJarTo(BESIDE_THE_BOWL);
    h.wait(0.3);
    // Read in mid-flight so that the new touch starts on the jar; ending over the bowl, it would
    // pour if the jar could be caught.
    const kit::Vec2 onTheWay = jar()->position();
    drag({onTheWay, OVER_THE_BOWL}, 0.2);
    h.wait(1);
    EXPECT_AT(jar(), JAR.x, JAR.y);
    EXPECT_FALSE(screen()->poured());
}

TEST_F(SceneTuangBlenderTest, TheCarriedJarIsDrawnOverTheBowl) {
    openServing();
    down(JAR);
    // The order is checked while the finger is still down, since a jar that has returned is drawn
    // behind its base again.
    move(OVER_THE_BOWL + kit::Vec2{0, 200});
    EXPECT_GT(drawIndex(jar()), drawIndex(picture(BOWL)));
    EXPECT_GT(drawIndex(jar()), drawIndex(picture("gfx/SceneTuangBlender/PiringDepan.png")));
    EXPECT_AT(jar(), OVER_THE_BOWL.x, OVER_THE_BOWL.y + 200);
    up(OVER_THE_BOWL + kit::Vec2{0, 200});
}

TEST_F(SceneTuangBlenderTest, TheJarCanBeCarriedWhileTheLidFliesAndThePourStaysFrozenPastTheLanding) {
    openServing(BLENDED_OCTOPUS, 0.2);
    EXPECT_FALSE(screen()->frozen());
    carryJarTo(OVER_THE_BOWL);
    ASSERT_TRUE(screen()->poured());
    // 2.6 s after the drop the pour still has 1.3 s to run, so the end of the lid's flight must
    // not unfreeze the screen.
    h.wait(LID_GONE); // the lid is gone, the jar still pours or travels home
    EXPECT_TRUE(screen()->frozen());
    h.back();
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneTuangBlender");
    // Back would have set this to -1 at once, so 3 confirms that the key was ignored.
    EXPECT_EQ(CustomVar::selectedBahan, 3);
    h.wait(POUR - LID_GONE - 0.6);
    EXPECT_FALSE(screen()->frozen());
    EXPECT_AT(jar(), JAR.x, JAR.y);
}

TEST_F(SceneTuangBlenderTest, BackLeadsToAFreshBlenderWithNoIngredient) {
    openServing();
    ASSERT_TRUE(h.tapPicture("gfx/ButtonBack1.png"));
    // Cleared by the tap itself, before the scene changes, so the new blender opens empty.
    EXPECT_EQ(CustomVar::selectedBahan, -1);
    ASSERT_TRUE(h.waitForScene("SceneMasakBlender", 1));
    h.wait(1.6);
    EXPECT_EQ(played("sfx/touch"), 1);
    // An empty jar: pressing power does nothing.
    tap({320, 240});
    h.wait(0.6);
    EXPECT_TRUE(h.hidesPicture(NEXT));
    EXPECT_TRUE(h.showsPicture("gfx/SceneMasakBlender/ButtonPower1.png"));
}

namespace {

// One dish with the pictures expected in the jar and in the bowl, and the start of each stream's
// path, with variant digit and extension left off.
struct Blend {
    const char* label;
    Dish dish;
    const char* fill;
    const char* served;
    const char* streamPrefix;
};

void PrintTo(const Blend& c, std::ostream* os) { *os << c.label; }

class BlendPictures : public SceneTuangBlenderTest, public ::testing::WithParamInterface<Blend> {};

} // namespace

TEST_P(BlendPictures, PlainAndFriedBlendsPourTheirOwnPictures) {
    const Blend& c = GetParam();
    openServing(c.dish);
    EXPECT_EQ(screen()->blendedFill()->picturePath(), c.fill);
    EXPECT_EQ(screen()->servedFood()->picturePath(), c.served);
    for (const kit::Sprite* stream : screen()->streams()) {
        const std::string& path = stream->picturePath();
        // rfind with position 0 can match only at the start, so a result of 0 means the path
        // begins with the prefix.
        EXPECT_EQ(path.rfind(c.streamPrefix, 0), 0u) << path;
        // The character before a four-character extension: for Bahan4TuangA2.png it is 2. Which of
        // the three variants a stream shows is left open.
        const char variant = path.empty() ? '?' : path[path.size() - 5];
        EXPECT_TRUE(variant >= '1' && variant <= '3') << path;
        EXPECT_FLOAT_EQ(stream->scale(), 0.5f);
        // As children of the jar the streams move and turn with it.
        EXPECT_EQ(stream->parent(), static_cast<kit::Node*>(jar()));
    }
    EXPECT_TRUE(h.expectNoMissingPictures());
}

// The stream number is bahan + 1 (3 gives Bahan4). Plain dishes expect the letter A and pictures 6
// and 3, the fried one B with 7 and 5.
INSTANTIATE_TEST_SUITE_P(Blends, BlendPictures,
                         ::testing::Values(Blend{"PlainOctopus",
                                                 {.bahan = 3, .isChop = true},
                                                 "gfx/BahanGurita6.png",
                                                 "gfx/BahanGurita3.png",
                                                 "gfx/SceneTuangBlender/Bahan4TuangA"},
                                           Blend{"FriedKiwano",
                                                 {.bahan = 0, .isChop = true, .isFried = true},
                                                 "gfx/BahanBuahKiwano7.png",
                                                 "gfx/BahanBuahKiwano5.png",
                                                 "gfx/SceneTuangBlender/Bahan1TuangB"},
                                           Blend{"PlainHoney",
                                                 {.bahan = 7, .isChop = true},
                                                 "gfx/BahanMadu6.png",
                                                 "gfx/BahanMadu3.png",
                                                 "gfx/SceneTuangBlender/Bahan8TuangA"}),
                         [](const auto& info) { return std::string(info.param.label); });
