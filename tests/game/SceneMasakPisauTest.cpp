// The knife station: swipes cut every piece they cross completely (and nothing else), the pieces
// are plated by dragging, and a second tool (pan, pot) cooks the same pieces in the same scene.
// The real game runs headless; touches go through the real input path at world points (the knife
// station's layer is not raised, so its points are world points).
#include "GameTestDoubles.h"
#include "ScreenProbe.h"

#include "app/AppDelegate.h"
#include "app/Navigation.h"
#include "scenes/stations/PieceSlicer.h"
#include "scenes/stations/SceneMasakPisau.h"
#include "state/CustomVar.h"

#include "support/AppHarness.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ClippedSprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MotionStreak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr const char* GURITA = "gfx/BahanGurita1.png"; // 220 x 220
constexpr float SIDE = 220;

class SceneMasakPisauTest : public GameRunTest {
protected:
    explicit SceneMasakPisauTest(kit::Size frame = {640, 1136}) {
        h.options().frameSize = frame;
        h.options().seed = 7;
    }

    // The station with Gurita on the board (or none), as the pantry would open it.
    void open(int bahan = 3, bool fried = false) {
        ASSERT_NO_FATAL_FAILURE(start());
        CustomVar::selectedBahan = bahan;
        CustomVar::isFried = fried;
        CustomVar::setStatusBeliAlat(2); // the pot is bought
        ASSERT_NO_FATAL_FAILURE(showScreen(SceneMasakPisau::NAME));
        ASSERT_EQ(h.sceneName(), SceneMasakPisau::NAME);
        h.audio().clearEvents();
    }

    SceneMasakPisau* station() const {
        kit::Scene* scene = kit::Engine::get().director().runningScene();
        return scene ? dynamic_cast<SceneMasakPisau*>(scene->childByTag(1)) : nullptr;
    }
    float y0() const { return static_cast<float>(CustomVar::jarakY) + 398; } // the ingredient's centre
    kit::Vec2 centre() const { return {315, y0()}; }

    // The pieces on the board now, in the station's order.
    std::vector<kit::ClippedSprite*> cutPieces() const {
        std::vector<kit::ClippedSprite*> out;
        for (const auto& piece : station()->pieces) {
            if (auto* c = dynamic_cast<kit::ClippedSprite*>(piece.get()); c && c->isVisible())
                out.push_back(c);
        }
        return out;
    }
    static float areaOf(const kit::ClippedSprite& piece) {
        return PieceSlicer::area(piece.polygon()) * piece.scale() * piece.scale();
    }
    float totalArea() const {
        float sum = 0;
        for (kit::ClippedSprite* p : cutPieces())
            sum += areaOf(*p);
        return sum;
    }

    // A finger swipe at world points; the cut happens when it lifts.
    void swipe(kit::Vec2 from, kit::Vec2 to) {
        h.touchDown(from);
        h.touchMove((from + to) / 2);
        h.touchUp(to);
        h.ticks(1); // the cut pieces leave
    }
    void drag(kit::Vec2 from, kit::Vec2 to) { h.drag({from, to}, 0.2); }

    kit::Node* next() const { return probe::showing("gfx/ButtonNext1.png"); }
    kit::Vec2 nextSlidIn() const { return {589, 2 * (static_cast<float>(CustomVar::jarakY) + 401)}; }

    // The tool button, then a tool of the selection, which pops back onto this same station.
    void chooseSecondTool(const char* toolPicture) {
        h.tap(kit::Vec2{52, 51});
        ASSERT_TRUE(h.waitForScene("ScenePilihAlat", 1));
        h.wait(0.5);
        ASSERT_TRUE(h.tapPicture(toolPicture));
        ASSERT_TRUE(h.waitForScene(SceneMasakPisau::NAME, 2));
        const int before = station()->stationMode;
        ASSERT_TRUE(
            h.waitUntil([&] { return station()->stationMode != before; }, 0.2)); // the polling sees it
    }

    // The station shows the pan (mode 5) or the pot (mode 4), with the fried flag as that leaves it.
    void expectTool(int mode, bool fried) {
        EXPECT_EQ(station()->stationMode, mode);
        EXPECT_EQ(CustomVar::isFried, fried);
        EXPECT_EQ(probe::showing("gfx/SceneMasakTeflon/Teflon.png")->isVisible(),
                  mode == SceneMasakPisau::MODE_PAN);
        EXPECT_EQ(probe::showing("gfx/SceneMasakPanci/Panci.png")->isVisible(),
                  mode == SceneMasakPisau::MODE_POT);
    }

    // The first cut (across the middle) and the second (down through the upper half only, ending
    // inside the lower half): three pieces.
    void cutIntoThree() {
        swipe({100, y0()}, {540, y0()});
        swipe({315, y0() + 360}, {315, y0() - 40});
    }
};

struct FirstCut {
    const char* name;
    bool fried;
    const char* picture;
    float shownScale;
};

} // namespace

TEST_F(SceneMasakPisauTest, TheFirstSwipeCutsTheWholeIngredientInTwoAndSlidesNextInOnce) {
    const FirstCut cases[] = {
        {"raw", false, GURITA, 1.0f},
        {"fried, shown smaller", true, "gfx/BahanGurita2.png", 0.7f},
    };
    for (const FirstCut& c : cases) {
        SCOPED_TRACE(c.name);
        open(3, c.fried);
        kit::Node* whole = probe::showing(c.picture);
        ASSERT_NE(whole, nullptr);
        EXPECT_FLOAT_EQ(whole->scale(), c.shownScale);
        EXPECT_FALSE(CustomVar::isSliced);
        EXPECT_EQ(station()->stationMode, SceneMasakPisau::MODE_CUTTING);

        swipe({100, y0()}, {540, y0()});
        EXPECT_EQ(h.audio().timesPlayed("sfx/pisau.ogg"), 1);
        EXPECT_TRUE(CustomVar::isSliced);
        ASSERT_EQ(station()->pieces.size(), 2u); // the whole one has left the list
        for (kit::Node* n : h.findAll(kit::Showing::picture(c.picture)))
            EXPECT_EQ(n->kind(), "ClippedSprite"); // the whole one is gone
        const std::vector<kit::ClippedSprite*> halves = cutPieces();
        ASSERT_EQ(halves.size(), 2u);
        const float box = SIDE * SIDE * c.shownScale * c.shownScale;
        EXPECT_NEAR(totalArea(), box, 1.0f);
        for (kit::ClippedSprite* half : halves) {
            EXPECT_NEAR(areaOf(*half), box / 2, 1.0f);
            EXPECT_FLOAT_EQ(half->scale(), 1.0f); // drawn at full size whatever the ingredient's scale
            EXPECT_EQ(half->picturePath(), c.picture);
        }
        h.wait(0.5);
        EXPECT_NEAR(halves[0]->positionY() - halves[1]->positionY(), -10, 2.5f); // 5 each, apart
        EXPECT_NEAR(next()->positionX(), nextSlidIn().x, 0.1f);
        EXPECT_EQ(station()->nextStage(), SceneMasakPisau::NextStage::Cut);

        swipe({315, y0() + 360}, {315, y0() - 360});
        EXPECT_EQ(cutPieces().size(), 4u);
        EXPECT_NEAR(next()->positionX(), nextSlidIn().x, 0.1f); // it did not slide again
        EXPECT_EQ(next()->numberOfRunningActions(), 1u);        // only the pulse
        resetGameState();
    }
}

TEST_F(SceneMasakPisauTest, ASwipeCutsOnlyThePiecesItCrossesCompletelyAndEachOnce) {
    open();
    cutIntoThree(); // the second swipe ends inside the lower half: that half stays whole
    ASSERT_EQ(cutPieces().size(), 3u);
    EXPECT_NEAR(areaOf(*cutPieces()[0]), SIDE * SIDE / 2, 1.0f);

    // A swipe that starts inside a piece cannot come from a finger (it is refused there), but the
    // cut itself leaves such a piece whole too: up from inside the lower half, through the
    // upper-left quarter.
    station()->sliceAlong({260, y0() - 60}, {260, y0() + 400});
    h.ticks(2);
    EXPECT_EQ(cutPieces().size(), 4u);
    EXPECT_NEAR(areaOf(*cutPieces()[0]), SIDE * SIDE / 2, 1.0f);

    // One swipe across the three upper pieces: six, none of them cut again on the way.
    swipe({100, y0() + 60}, {540, y0() + 60});
    EXPECT_EQ(cutPieces().size(), 7u);
    EXPECT_NEAR(areaOf(*cutPieces()[0]), SIDE * SIDE / 2, 1.0f);
    EXPECT_NEAR(totalArea(), SIDE * SIDE, 2.0f);
}

TEST_F(SceneMasakPisauTest, ATouchBeginningOnAPieceIsRefusedButRestartsTheTrail) {
    open();
    swipe(centre(), {600, y0()});
    EXPECT_FALSE(CustomVar::isSliced);
    EXPECT_EQ(station()->pieces.size(), 1u);
    EXPECT_EQ(h.audio().timesPlayed("sfx/pisau.ogg"), 0);
    const std::vector<kit::Node*> trails = probe::ofKind("MotionStreak");
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(trails[0]->position(), centre());
}

TEST_F(SceneMasakPisauTest, TheTrailFollowsTheFingerWhileItIsDown) {
    open();
    const kit::Vec2 from{100, y0() + 20};
    h.touchDown(from);
    const std::vector<kit::Node*> trails = probe::ofKind("MotionStreak");
    ASSERT_EQ(trails.size(), 1u);
    auto* trail = dynamic_cast<kit::MotionStreak*>(trails[0]);
    ASSERT_NE(trail, nullptr);
    for (float x = 160; x <= 400; x += 60) {
        h.touchMove({x, y0() + 20 - (x - 100) / 10});
        EXPECT_EQ(trail->position(), (kit::Vec2{x, y0() + 20 - (x - 100) / 10}))
            << "the head is at the finger";
    }
    h.ticks(2);
    EXPECT_TRUE(trail->isShown());
    EXPECT_GE(trail->pointCount(), 5u) << "a stroke from where the finger went down to where it is";
    EXPECT_FALSE(CustomVar::isSliced) << "nothing is cut before the finger lifts";
    h.touchUp({540, y0()});
    h.ticks(1);
    EXPECT_TRUE(CustomVar::isSliced);
}

TEST_F(SceneMasakPisauTest, APieceThatHasTurnedIsCutIntoUnrotatedPieces) {
    open();
    swipe({100, y0()}, {540, y0()});
    // The upper half, turned a quarter turn (as collisions would) and moved clear of the other.
    h.wait(0.3); // the halves have drifted apart
    kit::ClippedSprite* upper = cutPieces()[1];
    upper->setPosition(315, y0() + 300);
    upper->setRotation(90);
    h.ticks(1);
    const float before = areaOf(*upper);
    swipe({60, y0() + 350}, {600, y0() + 350});
    const std::vector<kit::ClippedSprite*> pieces = cutPieces();
    ASSERT_EQ(pieces.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(pieces[i]->rotation(), 0.0f);
        EXPECT_FLOAT_EQ(pieces[i]->scale(), 1.0f);
        // The outline keeps the turned piece's orientation: it lies between y0 + 300 and y0 + 410
        // horizontally, and is cut at y0 + 350.
        for (kit::Vec2 p : pieces[i]->polygon()) {
            const kit::Vec2 world = pieces[i]->position() + p - kit::Vec2{SIDE / 2, SIDE / 2};
            EXPECT_GE(world.x, 315 - 6.0f);
            EXPECT_LE(world.x, 315 + 116.0f);
        }
    }
    EXPECT_NEAR(areaOf(*pieces[1]) + areaOf(*pieces[2]), before, 1.0f);
}

TEST_F(SceneMasakPisauTest, NoIngredientMeansNoPieceAndNothingToCut) {
    CustomVar::_firstPilihAlat = false; // the tools have been seen, the pantry not yet
    CustomVar::_firstPilihBahan = true;
    open(-1);
    kit::Node* arrow = probe::showing("gfx/PetunjukPerintah.png");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(h.waitUntil([&] { return arrow->isVisible(); }, 1)); // blinking
    EXPECT_EQ(arrow->position(), (kit::Vec2{590, 151}));             // over the ingredient button
    EXPECT_EQ(station()->stationMode, SceneMasakPisau::MODE_IDLE);
    EXPECT_TRUE(station()->pieces.empty());
    swipe({100, y0()}, {540, y0()});
    EXPECT_FALSE(CustomVar::isSliced);
    EXPECT_EQ(h.audio().timesPlayed("sfx/pisau.ogg"), 0);
}

TEST_F(SceneMasakPisauTest, PlatingPutsAMissedPieceBackAndKeepsAPlatedOne) {
    open();
    swipe({100, y0()}, {540, y0()});
    h.wait(0.6);
    h.tap(nextSlidIn());
    EXPECT_EQ(station()->stationMode, SceneMasakPisau::MODE_PLATING);
    EXPECT_EQ(station()->nextStage(), SceneMasakPisau::NextStage::Plating);
    ASSERT_NE(probe::showing("gfx/ButtonBack1.png"), nullptr);
    EXPECT_TRUE(probe::showing("gfx/ButtonBack1.png")->isVisible());
    EXPECT_FALSE(probe::showing("gfx/ButtonHome1.png")->isVisible());
    h.wait(0.6); // the plate slides in
    kit::Node* plate = probe::showing("gfx/Piring.png");
    const std::vector<kit::ClippedSprite*> pieces = cutPieces();
    ASSERT_EQ(pieces.size(), 2u);
    for (kit::ClippedSprite* p : pieces)
        EXPECT_FLOAT_EQ(p->scale(), 0.75f);

    // A drop beside the plate: straight back where it was; Next slides in all the same.
    kit::ClippedSprite* upper = pieces[1];
    const kit::Vec2 home = upper->position();
    const kit::Vec2 grip = upper->boundingBox().origin + kit::Vec2{20, 20};
    drag(grip, {470, 850});
    EXPECT_NEAR(upper->positionX(), home.x, 1.0f);
    EXPECT_NEAR(upper->positionY(), home.y, 1.0f);
    EXPECT_FALSE(station()->placed(*upper));
    EXPECT_EQ(station()->nextStage(), SceneMasakPisau::NextStage::Done);
    h.wait(0.6);
    EXPECT_NEAR(next()->positionX(), nextSlidIn().x, 0.1f);

    // A drop on the plate: it lands there with a thud and cannot be picked up again.
    const kit::Vec2 grip2 = upper->boundingBox().origin + kit::Vec2{20, 20};
    drag(grip2, plate->position());
    EXPECT_TRUE(station()->placed(*upper));
    EXPECT_EQ(kit::PhysicsBody::of(*upper)->isInWorld(), false);
    h.wait(0.6);
    EXPECT_EQ(h.audio().timesPlayed("sfx/jatuh.ogg"), 1);
    // What is seen of the piece (not its picture's anchor) lands within the jitter of the plate's centre.
    const kit::Rect seen = upper->boundingBox();
    EXPECT_NEAR(seen.midX(), plate->positionX(), 20.5f);
    EXPECT_NEAR(seen.midY(), plate->positionY(), 20.5f);
    const kit::Vec2 landed = upper->position();
    drag({seen.midX(), seen.midY()}, {600, 900});
    EXPECT_EQ(upper->position(), landed);
}

TEST_F(SceneMasakPisauTest, TheSecondNextServesTheCutPiecesToTheMonster) {
    open();
    swipe({100, y0()}, {540, y0()});
    h.wait(0.6);
    h.tap(nextSlidIn());
    h.wait(0.6);
    drag(cutPieces()[1]->boundingBox().origin + kit::Vec2{20, 20},
         probe::showing("gfx/Piring.png")->position());
    h.wait(0.6);
    h.tap(nextSlidIn());
    EXPECT_TRUE(CustomVar::isChop);
    EXPECT_FALSE(CustomVar::isSliced);
    EXPECT_EQ(CustomVar::selectedAlat, 5);
    EXPECT_TRUE(h.waitForScene("SceneMakan", 1));
}

TEST_F(SceneMasakPisauTest, PanThenPotBoilsTheFriedLookAway) {
    open();
    cutIntoThree();
    chooseSecondTool("gfx/ScenePilihAlat/Teflon.png");
    expectTool(SceneMasakPisau::MODE_PAN, true);
    // One piece frying, never two sizes at once: the fried picture is drawn where the raw one is,
    // at its size (a corner of one picture lands on the same corner of the other), and the piece
    // takes the fried size (0.7) within 3 s while the fried look fades in over the 10 s.
    auto expectOnePicture = [this] {
        for (kit::ClippedSprite* piece : cutPieces()) {
            kit::ClippedSprite* overlay = SceneMasakPisau::overlayOf(*piece);
            ASSERT_NE(overlay, nullptr);
            const kit::Vec2 corner = piece->convertToWorldSpace({0, 0});
            const kit::Size ps = piece->contentSize(), os = overlay->contentSize();
            const kit::Vec2 overlayCorner =
                overlay->convertToWorldSpace({(os.width - ps.width) / 2, (os.height - ps.height) / 2});
            EXPECT_NEAR(overlayCorner.x, corner.x, 0.01f);
            EXPECT_NEAR(overlayCorner.y, corner.y, 0.01f);
            // Clipped to the piece: its outline is the piece's own.
            EXPECT_NEAR(PieceSlicer::area(overlay->polygon()), PieceSlicer::area(piece->polygon()), 1.0f);
        }
    };
    h.wait(1.5);
    expectOnePicture();
    h.wait(1.6);
    for (kit::ClippedSprite* piece : cutPieces())
        EXPECT_FLOAT_EQ(piece->scale(), 0.7f);
    h.wait(6.9);
    expectOnePicture();
    for (kit::ClippedSprite* piece : cutPieces()) {
        kit::ClippedSprite* overlay = SceneMasakPisau::overlayOf(*piece);
        EXPECT_EQ(overlay->picturePath(), "gfx/BahanGurita2.png");
        EXPECT_EQ(overlay->opacity(), 255);
        EXPECT_FLOAT_EQ(piece->scale() * overlay->scale(), 0.7f);
    }

    chooseSecondTool("gfx/ScenePilihAlat/PanciDepan.png");
    expectTool(SceneMasakPisau::MODE_POT, false);
    h.wait(5);
    for (kit::ClippedSprite* piece : cutPieces()) {
        const int opacity = SceneMasakPisau::overlayOf(*piece)->opacity();
        EXPECT_GT(opacity, 100);
        EXPECT_LT(opacity, 155);
    }
    h.wait(5.1);
    for (kit::ClippedSprite* piece : cutPieces()) {
        EXPECT_EQ(SceneMasakPisau::overlayOf(*piece)->opacity(), 0);
        EXPECT_FLOAT_EQ(piece->scale(), 1.0f); // swollen back in the water
    }
    EXPECT_FALSE(CustomVar::isFried);
}

namespace {

// How far apart two convex outlines (world points) lie: the widest gap along any edge's normal,
// negative when they overlap.
float gapBetween(const std::vector<kit::Vec2>& a, const std::vector<kit::Vec2>& b) {
    float widest = -1e9f;
    for (const std::vector<kit::Vec2>* outline : {&a, &b}) {
        const std::vector<kit::Vec2>& o = *outline;
        for (std::size_t i = 0; i < o.size(); ++i) {
            const kit::Vec2 edge = o[(i + 1) % o.size()] - o[i];
            const kit::Vec2 n = kit::Vec2{-edge.y, edge.x}.normalized();
            auto range = [n](const std::vector<kit::Vec2>& points) {
                std::pair<float, float> r{1e9f, -1e9f};
                for (kit::Vec2 p : points)
                    r = {std::min(r.first, p.dot(n)), std::max(r.second, p.dot(n))};
                return r;
            };
            const auto ra = range(a), rb = range(b);
            widest = std::max(widest, std::max(rb.first - ra.second, ra.first - rb.second));
        }
    }
    return widest;
}

std::vector<kit::Vec2> worldOutline(const kit::ClippedSprite& piece) {
    std::vector<kit::Vec2> out;
    for (kit::Vec2 p : piece.polygon())
        out.push_back(piece.nodeToWorldTransform().apply(p));
    return out;
}

kit::Vec2 middleOf(const kit::ClippedSprite& piece) {
    const kit::Rect box = piece.boundingBox();
    return {box.midX(), box.midY()};
}

} // namespace

// Poured as they lay on the board, around the pot's middle, spread just apart: no two outlines
// overlap (Chipmunk would push them apart for many steps), each piece keeps its side of the heap.
TEST_F(SceneMasakPisauTest, PiecesArePouredAsTheyLaySpreadApartAroundThePotsMiddle) {
    open();
    cutIntoThree();
    swipe({100, y0() + 60}, {540, y0() + 60});
    std::vector<kit::Vec2> before;
    for (kit::ClippedSprite* piece : cutPieces())
        before.push_back(middleOf(*piece) - centre());
    chooseSecondTool("gfx/ScenePilihAlat/PanciDepan.png");
    const std::vector<kit::ClippedSprite*> pieces = cutPieces();
    ASSERT_EQ(pieces.size(), 5u);
    ASSERT_EQ(before.size(), 5u);
    const kit::Vec2 pour{320, static_cast<float>(CustomVar::jarakY) + 420};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const kit::Vec2 offset = middleOf(*pieces[i]) - pour;
        EXPECT_LT(offset.distance(before[i]), 15.0f) << "piece " << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(gapBetween(worldOutline(*pieces[i]), worldOutline(*pieces[j])), 0.5f)
                << "pieces " << i << " and " << j;
    }
}

// The pot's wall passes close to (100, 400): a piece made small enough to sit clear of it there.
TEST_F(SceneMasakPisauTest, AFlickInThePotThrowsThePieceByTheLengthOfTheDrag) {
    open();
    swipe({100, y0()}, {540, y0()});
    chooseSecondTool("gfx/ScenePilihAlat/PanciDepan.png");
    kit::ClippedSprite* lower = cutPieces()[0];
    lower->setScale(0.2f);
    lower->setPosition(120, 410);
    h.ticks(1);
    ASSERT_TRUE(lower->boundingBox().containsPoint({100, 400}));
    h.touchDown({100, 400});
    h.touchMove({160, 480});
    const kit::Vec2 v = kit::PhysicsBody::of(*lower)->velocity();
    EXPECT_NEAR(v.x, 60, 0.01f);
    EXPECT_NEAR(v.y, 80, 0.01f);
    h.touchUp({160, 480});
    EXPECT_NEAR(kit::PhysicsBody::of(*lower)->velocity().x, 60, 0.01f); // it keeps going
}

namespace {
class SceneMasakPisauTallTest : public SceneMasakPisauTest {
protected:
    SceneMasakPisauTallTest() : SceneMasakPisauTest({640, 1440}) {}
};
} // namespace

TEST_F(SceneMasakPisauTallTest, ASwipeAcrossTheScreenBoxCutsOnlyThePieces) {
    open();
    kit::PhysicsWorld* world = kit::PhysicsWorld::of(*station());
    ASSERT_NE(world, nullptr);
    const std::size_t bodies = world->bodyCount(); // the screen box and the ingredient
    swipe({320, 1400}, {320, 100});                // through the box's upper edge at 1136
    EXPECT_EQ(cutPieces().size(), 2u);
    EXPECT_EQ(world->bodyCount(), bodies + 1);
    h.wait(3);
    for (kit::ClippedSprite* piece : cutPieces())
        EXPECT_LT(piece->positionY(), 1136.0f);
}

TEST_F(SceneMasakPisauTest, TheBlenderGrindsThePiecesAndNextServesTheBlend) {
    open();
    cutIntoThree();
    chooseSecondTool("gfx/ScenePilihAlat/Blender.png");
    EXPECT_EQ(station()->stationMode, SceneMasakPisau::MODE_BLENDER);
    EXPECT_TRUE(probe::showing("gfx/SceneMasakBlender/Blender.png")->isVisible());
    EXPECT_TRUE(probe::showing("gfx/BahanGurita6.png")->isVisible());
    h.wait(1.6); // the pieces fall into the jar, the lid comes down
    EXPECT_EQ(h.audio().timesPlayed("sfx/klek.ogg"), 1);
    EXPECT_EQ(cutPieces().size(), 3u);

    const kit::Vec2 power{320, static_cast<float>(CustomVar::jarakY) + 240};
    h.touchDown(power);
    EXPECT_TRUE(station()->blenderRunning);
    EXPECT_TRUE(CustomVar::isChop);
    EXPECT_FALSE(CustomVar::isSliced);
    EXPECT_EQ(station()->nextStage(), SceneMasakPisau::NextStage::Blended);
    EXPECT_EQ(h.audio().timesPlayed("sfx/mixer.ogg"), 1);
    h.ticks(40);
    EXPECT_TRUE(cutPieces().empty()); // ground away below the blade
    EXPECT_NEAR(probe::showing("gfx/BahanGurita6.png")->positionY(), CustomVar::jarakY + 375, 0.01f);
    h.touchUp(power);
    EXPECT_FALSE(station()->blenderRunning);
    EXPECT_TRUE(h.audio().playingLoops().empty()); // the mixer stopped
    EXPECT_TRUE(probe::showing("gfx/SceneMasakBlender/ButtonPower1.png")->isVisible());

    h.wait(0.5);
    h.tap(nextSlidIn());
    EXPECT_EQ(CustomVar::selectedAlat, 4);
    EXPECT_TRUE(h.waitForScene("SceneTuangBlender", 1));
}

namespace {

// The cuts made before the blender: each swipe across the board, as (from, to) offsets from the
// ingredient's centre; and whether the pieces go through the pan on the way.
struct GrindCase {
    const char* name;
    std::vector<std::pair<kit::Vec2, kit::Vec2>> swipes;
    std::size_t pieces;
    bool throughThePan;
};

} // namespace

// Whatever the number and the shape of the pieces, they sink 10 points a frame while the power
// button is held and vanish below the blade; let go midway, they stay where they sank to.
TEST_F(SceneMasakPisauTest, TheBlenderSinksEveryPieceWhateverTheCut) {
    const kit::Vec2 across{-215, 0}, acrossEnd{225, 0}, down{0, 200}, downEnd{0, -200};
    const GrindCase cases[] = {
        {"two halves", {{across, acrossEnd}}, 2, false},
        {"two halves through the pan", {{across, acrossEnd}}, 2, true},
        {"two halves side by side", {{down, downEnd}}, 2, false},
        {"a thin slice and the rest", {{across + kit::Vec2{0, 90}, acrossEnd + kit::Vec2{0, 90}}}, 2, false},
        {"four quarters", {{across, acrossEnd}, {down, downEnd}}, 4, false},
        {"six pieces through the pan",
         {{across, acrossEnd}, {down, downEnd}, {across + kit::Vec2{0, 60}, acrossEnd + kit::Vec2{0, 60}}},
         6,
         true},
    };
    for (const GrindCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (const auto& [from, to] : c.swipes)
            swipe(centre() + from, centre() + to);
        h.wait(0.3);
        if (c.throughThePan) chooseSecondTool("gfx/ScenePilihAlat/Teflon.png");
        chooseSecondTool("gfx/ScenePilihAlat/Blender.png");
        h.wait(1.6); // the pieces have fallen into the jar and rest on its floor
        ASSERT_EQ(cutPieces().size(), c.pieces);

        const kit::Vec2 power{320, static_cast<float>(CustomVar::jarakY) + 240};
        h.touchDown(power);
        h.ticks(6);
        h.touchUp(power);
        std::vector<float> sunkTo;
        for (kit::ClippedSprite* piece : cutPieces())
            sunkTo.push_back(piece->positionY());
        h.wait(1);
        const std::vector<kit::ClippedSprite*> resting = cutPieces();
        ASSERT_EQ(resting.size(), sunkTo.size());
        for (std::size_t i = 0; i < resting.size(); ++i)
            EXPECT_LE(resting[i]->positionY(), sunkTo[i] + 0.5f);

        h.touchDown(power);
        h.ticks(40);
        EXPECT_TRUE(cutPieces().empty()) << cutPieces().size() << " pieces still shown";
        h.touchUp(power);
        h.wait(1);
        EXPECT_TRUE(cutPieces().empty());
        resetGameState();
    }
}

TEST_F(SceneMasakPisauTest, WithTapInsteadOfHoldTheBlenderRunsFromOneTapToTheNext) {
    open();
    cutIntoThree();
    chooseSecondTool("gfx/ScenePilihAlat/Blender.png");
    h.wait(1.6);
    CustomVar::setTapInsteadOfHold(true);
    const kit::Vec2 power{320, static_cast<float>(CustomVar::jarakY) + 240};
    h.tap(power);
    EXPECT_TRUE(station()->blenderRunning);
    h.ticks(40);
    EXPECT_TRUE(cutPieces().empty());
    h.tap(power);
    EXPECT_FALSE(station()->blenderRunning);
    EXPECT_TRUE(h.audio().playingLoops().empty());
}

TEST_F(SceneMasakPisauTest, PanThenBlenderBlendsTheFriedPicture) {
    open();
    swipe({100, y0()}, {540, y0()});
    chooseSecondTool("gfx/ScenePilihAlat/Teflon.png");
    chooseSecondTool("gfx/ScenePilihAlat/Blender.png");
    EXPECT_TRUE(CustomVar::isFried);
    EXPECT_NE(probe::showing("gfx/BahanGurita7.png"), nullptr);
    EXPECT_EQ(probe::showing("gfx/BahanGurita6.png"), nullptr);
    EXPECT_FALSE(probe::showing("gfx/SceneMasakTeflon/Teflon.png")->isVisible());
    h.wait(1.6);
    h.touchDown({320, static_cast<float>(CustomVar::jarakY) + 240});
    h.ticks(40);
    std::vector<kit::Node*> bubbles;
    for (const char* suffix : {"A", "B", "C", "D"}) {
        for (kit::Node* n : h.findAll(
                 kit::Showing::picture(std::string("gfx/SceneMasakBlender/EfekMerah2") + suffix + ".png")))
            bubbles.push_back(n);
    }
    EXPECT_EQ(bubbles.size(), 1u);
}

namespace {

// The ways out of the station, from where the dish stands.
class SceneMasakPisauWayOutTest : public SceneMasakPisauTest {
public:
    void cut() { swipe({100, y0()}, {540, y0()}); }
    void tool(const char* picture) { chooseSecondTool(picture); }
    void startPlating() {
        h.wait(2.6); // Next has slid in (after 2 s at the pot and the pan)
        h.tap(nextSlidIn());
        h.wait(0.1);
    }
    void tapTopLeft() {
        h.tap(kit::Vec2{52, 2 * static_cast<float>(CustomVar::jarakY) + 801});
    } // home, or back
    void tapTool() { h.tap(kit::Vec2{52, 51}); }
    void tapPantry() { h.tap(kit::Vec2{590, 51}); }
    void backKey() { h.key(kit::KeyCode::Back); }
};

struct WayOutCase {
    const char* name;
    void (*steps)(SceneMasakPisauWayOutTest& t);
    const char* screen;
    int selectedBahan; // after leaving, or ANY (the menu clears the dish itself)
};
constexpr int ANY = -2;

} // namespace

TEST_F(SceneMasakPisauWayOutTest, EveryButtonLeadsWhereTheDishStands) {
    const WayOutCase cases[] = {
        {"home", [](SceneMasakPisauWayOutTest& t) { t.tapTopLeft(); }, "SceneMenu", ANY},
        {"back key", [](SceneMasakPisauWayOutTest& t) { t.backKey(); }, "ScenePilihKarakter", 3},
        {"tool button before any cut", [](SceneMasakPisauWayOutTest& t) { t.tapTool(); }, "ScenePilihAlat",
         3},
        {"back from plating the cut pieces",
         [](SceneMasakPisauWayOutTest& t) {
             t.cut();
             t.startPlating();
             t.tapTopLeft();
         },
         "SceneMasakPisau", -1},
        {"back from plating out of the pan",
         [](SceneMasakPisauWayOutTest& t) {
             t.cut();
             t.tool("gfx/ScenePilihAlat/Teflon.png");
             t.startPlating();
             t.tapTopLeft();
         },
         "SceneMasakTeflon", -1},
        {"back from plating out of the pot",
         [](SceneMasakPisauWayOutTest& t) {
             t.cut();
             t.tool("gfx/ScenePilihAlat/PanciDepan.png");
             t.startPlating();
             t.tapTopLeft();
         },
         "SceneMasakPanci", -1},
    };
    for (const WayOutCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.steps(*this);
        EXPECT_TRUE(h.waitForScene(c.screen, 1));
        if (c.selectedBahan != ANY) {
            EXPECT_EQ(CustomVar::selectedBahan, c.selectedBahan);
        }
        if (c.selectedBahan == -1) {
            EXPECT_FALSE(CustomVar::isSliced);
        }
        resetGameState();
    }
}

TEST_F(SceneMasakPisauWayOutTest, ThePantryOpensForTheSecondToolOrTheKnife) {
    const struct {
        const char* tool;
        int selectedAlat;
    } cases[] = {
        {nullptr, 5}, {"gfx/ScenePilihAlat/PanciDepan.png", 3}, {"gfx/ScenePilihAlat/Teflon.png", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool ? c.tool : "knife only");
        open();
        cut();
        if (c.tool) tool(c.tool);
        tapPantry();
        EXPECT_TRUE(h.waitForScene("ScenePilihBahan", 1));
        EXPECT_EQ(CustomVar::selectedAlat, c.selectedAlat);
        resetGameState();
    }
}

// When the pot goes (the plating view's small pot takes its place, or another tool comes), no puff
// of its steam is left to float on over the floor where the big pot stood.
TEST_F(SceneMasakPisauWayOutTest, ThePotsSteamGoesWithThePot) {
    auto puffs = [this] {
        std::size_t alive = 0;
        for (kit::Node* child : station()->children())
            if (auto* steam = dynamic_cast<kit::ParticleSystem*>(child)) alive += steam->particleCount();
        return alive;
    };
    const struct {
        const char* name;
        void (*leave)(SceneMasakPisauWayOutTest& t);
    } cases[] = {
        {"plating", [](SceneMasakPisauWayOutTest& t) { t.startPlating(); }},
        {"the pan instead", [](SceneMasakPisauWayOutTest& t) { t.tool("gfx/ScenePilihAlat/Teflon.png"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        cut();
        tool("gfx/ScenePilihAlat/PanciDepan.png");
        h.wait(1);
        EXPECT_GT(puffs(), 0u); // boiling
        c.leave(*this);
        EXPECT_EQ(puffs(), 0u);
        resetGameState();
    }
}
