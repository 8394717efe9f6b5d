// A touch the platform takes back before the finger lifts (the app sent to the background, the
// window losing focus): what it held ends as if let go where nothing happens. The blender's power
// button held down stops, a carried jar and a dragged dish go back, a monster touched is not
// chosen by the next touch, and the pan is not tilted by the next touch elsewhere.
#include "DishScreenFixture.h"
#include "framework/SceneTags.h"
#include "scenes/stations/VesselStation.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/automation/NodeQuery.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

struct TakenBack {
    const char* name;
    const char* screen;
    Dish dish;
    double settle;    // seconds the screen plays before the touch
    const char* held; // the picture the finger goes down on ("" for `down`), its place measured
    kit::Vec2 down;   // where the finger goes down without a picture (layer points)
    kit::Vec2 moveBy; // how far it has moved when the platform takes the touch back
    // After the app is back (and a second, plain touch at `thenTap` when given): "" when it is right.
    std::function<std::string(kit::test::AppHarness&)> check;
    kit::Vec2 thenTap{-1, -1};
};

void PrintTo(const TakenBack& c, std::ostream* os) { *os << c.name; }

class TouchTakenBackTest : public DishScreenFixture, public ::testing::WithParamInterface<TakenBack> {};

VesselStation* pan() {
    kit::Scene* scene = kit::Engine::get().director().runningScene();
    return scene ? dynamic_cast<VesselStation*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
}

kit::Vec2 heldAt;     // the held picture's place just before the finger went down
kit::Vec2 tiltBefore; // the pan's gravity when the touch was taken back

const TakenBack cases[] = {
    {"BlenderPowerHeldDown",
     "SceneMasakBlender",
     {.bahan = 3, .alat = 4},
     2.0,
     "",
     {320, 240},
     {1, 0},
     [](kit::test::AppHarness& h) -> std::string {
         if (!h.showsPicture("gfx/SceneMasakBlender/ButtonPower1.png")) return "the power button stays down";
         if (!h.audio().playingLoops().empty())
             return "the blender still runs: " + h.audio().playingLoops()[0];
         return {};
     }},
    {"JarCarriedToTheBowl",
     "SceneTuangBlender",
     {.bahan = 3, .isChop = true, .alat = 4},
     2.6,
     "gfx/SceneTuangBlender/BlenderKaca.png",
     {},
     {-160, 100},
     [](kit::test::AppHarness& h) -> std::string {
         const kit::Node* jar =
             h.find(kit::Showing::picture("gfx/SceneTuangBlender/BlenderKaca.png")).front();
         if (kit::worldCenter(*jar).distance(heldAt) > 1)
             return "the jar stays where the touch was taken back";
         return {};
     }},
    {"DishDraggedToTheMonster",
     "SceneMakan",
     {.bahan = 3},
     0.5,
     "gfx/BahanGurita1.png",
     {},
     {0, 300},
     [](kit::test::AppHarness& h) -> std::string {
         const kit::Node* food = h.find(kit::Showing::picture("gfx/BahanGurita1.png")).front();
         if (std::abs(kit::worldCenter(*food).y - heldAt.y) > 1) return "the dish hangs in the air";
         return {};
     }},
    {"MonsterTouchedThenTheBackground",
     "ScenePilihKarakter",
     {},
     1.0,
     "gfx/ScenePilihKarakter/Clubpon.png",
     {},
     {1, 0},
     [](kit::test::AppHarness& h) -> std::string {
         if (h.sceneName() != "ScenePilihKarakter")
             return "the next touch chose the monster: " + h.sceneName();
         if (runningScreen()->panelMode != 0) return "the next touch asked to buy the monster";
         return {};
     },
     {320, 618}}, // between the monsters and the title
    {"PieceInThePanThenATouchBeside",
     "SceneMasakTeflon",
     {.bahan = 3},
     1.0,
     "gfx/BahanGurita1.png",
     {},
     {0, 200},
     [](kit::test::AppHarness&) -> std::string {
         if (pan()->gravity() != tiltBefore) return "a touch beside the piece tilts the pan";
         return {};
     },
     {100, 200}},
};

TEST_P(TouchTakenBackTest, EndsWhatItHeldAsIfLetGoWhereNothingHappens) {
    const TakenBack& c = GetParam();
    open(c.screen, c.dish);
    h.wait(c.settle);
    kit::Vec2 at = world(c.down);
    if (*c.held) at = heldAt = kit::worldCenter(*picture(c.held));
    h.touchDown(at);
    h.touchMove(at + c.moveBy);
    h.wait(0.2);
    if (pan()) tiltBefore = pan()->gravity();
    h.enterBackground();
    h.enterForeground();
    if (c.thenTap.x >= 0) drag({c.thenTap, c.thenTap + kit::Vec2{150, 150}}, 0.2);
    h.wait(2);
    EXPECT_EQ(c.check(h), "");
}

INSTANTIATE_TEST_SUITE_P(Holds, TouchTakenBackTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
