// The frying pan: the piece in its physics, the Next button, and the pan's own rules under a pushed
// selection screen.
#include "VesselStationFixture.h"

#include <cmath>

namespace {

constexpr std::string_view PAN = "SceneMasakTeflon";

class SceneMasakTeflonTest : public VesselStationTest {
protected:
    // Runs for every test in the suite, so ScenePilihAlat can be pushed anywhere;
    // StandInPilihBahan is registered just in the test that opens it.
    SceneMasakTeflonTest() { registerStandIns<StandInPilihAlat>(); }

    VesselStation* pan = nullptr;
    // Reads the live position on each call, so a test that compares before and after must copy the
    // value first. It dereferences pan and endImage() unchecked, so the pan has to be open with a
    // piece in it.
    kit::Vec2 piece() const { return pan->endImage()->position(); }
    // Returns void because ASSERT_NE needs that to bail out. Tests with dish {-1} call open()
    // directly instead, since this helper insists on a picture of the piece.
    void openPan(Arrival dish = {}) {
        pan = open(PAN, dish);
        ASSERT_NE(pan, nullptr);
        ASSERT_NE(pan->endImage(), nullptr);
    }
};

class StandInPilihBahan : public StandIn<StandInPilihBahan> {
public:
    static constexpr std::string_view NAME = "ScenePilihBahan";
};

} // namespace

TEST_F(SceneMasakTeflonTest, WithoutADragThePieceNeverMoves) {
    openPan();
    const kit::Vec2 start = piece();
    EXPECT_EQ(start, kit::Vec2(326, 458));
    loop->runSeconds(5, false);
    EXPECT_EQ(piece(), start);
    EXPECT_EQ(pan->endImage()->rotation(), 0);
}

TEST_F(SceneMasakTeflonTest, AfterADragThePieceKeepsFallingThatWayAndRestsOnTheWall) {
    openPan();
    const kit::Vec2 start = piece();
    dragBy(onScreen(start), {200, 0});
    // Taken once the drag is over, so the 20 units checked below count just the movement after
    // release.
    const kit::Vec2 onRelease = piece();
    loop->runSeconds(1, false);
    EXPECT_GT(piece().x, onRelease.x + 20); // still going after the finger lifted
    loop->runSeconds(5, false);
    // Sampled six seconds after release and compared with a reading one second later: a piece
    // still sliding would drift past the 0.5 tolerance.
    const kit::Vec2 resting = piece();
    loop->runSeconds(1, false);
    EXPECT_NEAR(piece().x, resting.x, 0.5f);
    EXPECT_NEAR(piece().y, resting.y, 0.5f);
    EXPECT_GT(resting.x, 480); // against the right side of the pan...
    EXPECT_LT(resting.x, 604); // ...and still inside it
    EXPECT_EQ(pan->startImage()->position(), pan->endImage()->position()); // both pictures ride the body
    EXPECT_EQ(pan->startImage()->rotation(), pan->endImage()->rotation());
}

TEST_F(SceneMasakTeflonTest, TheLastDragDecidesWhereThePieceFalls) {
    openPan();
    dragBy(onScreen(piece()), {150, 0});
    loop->runSeconds(1, false);
    // The piece has moved since the first drag, so its position is read again; a drag from the old
    // spot could miss it. Negative y is down: from 458, ending below 300 means a drop of more than
    // 158.
    dragBy(onScreen(piece()), {0, -180});
    loop->runSeconds(5, false);
    EXPECT_LT(piece().y, 300); // down on the bottom of the pan
}

TEST_F(SceneMasakTeflonTest, ADragThatStartsOffThePieceChangesNothing) {
    openPan();
    const kit::Vec2 start = piece();
    dragBy(onScreen({150, 650}), {0, -300});
    // Starts at the piece's own height, 458, but 226 units to the left of its x of 326.
    dragBy(onScreen({100, 458}), {400, 0}); // and one that passes over the piece on its way
    loop->runSeconds(3, false);
    EXPECT_EQ(piece(), start);
    // Zero gravity shows that neither drag was taken up, which an unmoved piece alone would not
    // prove.
    EXPECT_EQ(pan->gravity(), kit::Vec2(0, 0));
}

TEST_F(SceneMasakTeflonTest, NextCannotBePressedInTheFirstThreeSeconds) {
    openPan();
    kit::Node* next = showing("gfx/ButtonNext1.png");
    ASSERT_NE(next, nullptr);
    const kit::Vec2 slot = onScreen({590, static_cast<float>(CustomVar::jarakY) + 801});
    loop->runSeconds(2.9, false);
    EXPECT_GT(shownAt(next).x, 640); // off the right edge
    // Taps where the button will come to stand, not where it is now.
    loop->tap(slot);
    loop->runTicks(2, false);
    EXPECT_EQ(runningScreenName(), PAN);
    // 2.9 s plus 0.7 s makes 3.6 s, just past the 3.5 s at which the slide ends.
    loop->runSeconds(0.7, false); // 3 s wait, 0.5 s slide
    EXPECT_EQ(shownAt(next), slot);
    loop->tap(slot);
    loop->runTicks(2, false);
    EXPECT_EQ(runningScreenName(), "SceneTuangTeflon");
}

TEST_F(SceneMasakTeflonTest, WithoutAnIngredientNothingCooksAndNextNeverShows) {
    pan = open(PAN, {-1});
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->startImage(), nullptr);
    EXPECT_TRUE(pan->frozen());
    EXPECT_EQ(audio().playingLoops(), (std::vector<std::string>{"sfx/minyak.ogg"}));
    // Well past the 3.5 s after which the button would be in place if there were an ingredient.
    loop->runSeconds(6, false);
    EXPECT_GT(shownAt(showing("gfx/ButtonNext1.png")).x, 640);
    // The button is off screen and can't be tapped, so the callback is called directly to show
    // that it refuses by itself.
    pan->ButtonNextCallback();
    EXPECT_EQ(runningScreenName(), PAN);
    tapButton("gfx/ButtonHome"); // the corner buttons still work
    loop->runTicks(1, false);
    EXPECT_EQ(runningScreenName(), "SceneMenu");
}

TEST_F(SceneMasakTeflonTest, WithoutAnIngredientThePanStaysFrozenUnderASelection) {
    registerStandIns<StandInPilihBahan>();
    pan = open(PAN, {-1});
    ASSERT_NE(pan, nullptr);
    tapButton("gfx/ButtonBahan");
    loop->runTicks(1, false);
    ASSERT_EQ(runningScreenName(), "ScenePilihBahan");
    EXPECT_TRUE(pan->frozen());
    director().popScene();
    loop->runTicks(1, false);
    // Checked again after the pop, because coming back to the pan must not thaw it.
    EXPECT_TRUE(pan->frozen());
}

TEST_F(SceneMasakTeflonTest, WithAnIngredientThePanResumesLiveButSilentAfterASelection) {
    openPan();
    EXPECT_EQ(audio().playingLoops(), (std::vector<std::string>{"sfx/minyak.ogg"}));
    tapButton("gfx/ButtonAlat");
    loop->runTicks(1, false);
    ASSERT_EQ(runningScreenName(), "ScenePilihAlat");
    EXPECT_FALSE(pan->frozen());
    EXPECT_TRUE(CustomVar::isFried); // written on the way out, whatever comes next
    director().popScene();
    loop->runTicks(1, false);
    ASSERT_EQ(runningScreenName(), PAN);
    // The oil loop heard before the selection is not started again on return.
    EXPECT_TRUE(audio().playingLoops().empty());
    const kit::Vec2 start = piece();
    dragBy(onScreen(start), {0, 200});
    loop->runSeconds(2, false);
    EXPECT_GT(piece().y, start.y + 50); // still takes drags
}

TEST_F(SceneMasakTeflonTest, HomeAndBackKeyRestartTheMainTheme) {
    openPan();
    // Asks for a game theme first, so the check after leaving doesn't merely read music left over
    // from before.
    VeltaAudio::playGameThemeIndex(1);
    tapButton("gfx/ButtonHome");
    loop->runTicks(1, false);
    EXPECT_EQ(runningScreenName(), "SceneMenu");
    EXPECT_EQ(audio().music(), "sfx/theme.ogg");

    openPan();
    VeltaAudio::playGameThemeIndex(2);
    back();
    EXPECT_EQ(runningScreenName(), "ScenePilihKarakter");
    EXPECT_EQ(audio().music(), "sfx/theme.ogg");
    // The count spans both halves of the test: the one click is from the Home button.
    EXPECT_EQ(audio().timesPlayed("sfx/touch.ogg"), 1); // the key makes no click
}

TEST_F(SceneMasakTeflonTest, OilBubblesSwellAndShrinkForEver) {
    pan = open(PAN, {-1}); // with or without an ingredient
    ASSERT_NE(pan, nullptr);
    kit::Node* first = showing("gfx/SceneMasakTeflon/MinyakGelembung.png");
    ASSERT_NE(first, nullptr);
    float biggest = 0;
    // Samples the scale after every tick, since a single reading could fall anywhere in the swell
    // and miss the peak.
    for (int i = 0; i < 200; ++i) {
        loop->runTicks(1, false);
        biggest = std::max(biggest, first->scale());
    }
    EXPECT_GT(biggest, 0.45f);
    loop->runSeconds(20, false);
    EXPECT_GE(first->scale(), 0.0f);
    // An action still running after 20 more seconds tells a repeating bubble from one that swelled
    // once and stopped.
    EXPECT_GT(first->numberOfRunningActions(), 0u);
}
