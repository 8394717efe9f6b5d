// Actions: eases and shapes at chosen times, tick-exact timing of sequences, spawns and repeats,
// and cancellation (a pending call never runs once its node has gone).
#include "EngineFixture.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <vector>

namespace {

using namespace kit;

// Drives actions on nodes of a running scene in fixed 1/60 s ticks and checks positions,
// visibility and callbacks at chosen ticks. The fixture puts one sprite on a layer; tests hand it
// actions with runAction, and those advance only when ticks() does. Expected times are therefore
// tick counts, so 0.5 s is 30 ticks, and a CallFunc at the end of a sequence marks the tick in
// which the steps before it finished. The ease curves are checked apart from the engine, as plain
// functions over a table of values.
struct EaseCase {
    const char* name;
    float (*curve)(float);
    float t;
    float expected;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter; without it
// a struct like this is shown as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name << " at " << c.t; }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheStandardCurves) {
    const EaseCase& c = GetParam();
    // The table holds values rounded to four or five decimals, so the tolerance matches that:
    // back-out at 0.25 is 0.5625 * (2.70158 * -0.75 + 1.70158) + 1, about 0.8174.
    EXPECT_NEAR(c.curve(c.t), c.expected, 1e-4f) << c.name << " at " << c.t;
}

// Back: s = 1.70158; out(t) = (t-1)^2 ((s+1)(t-1) + s) + 1, in(t) = t^2 ((s+1) t - s).
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(
        EaseCase{"backOut", easeBackOut, 0.0f, 0.0f}, EaseCase{"backOut", easeBackOut, 0.25f, 0.8174f},
        EaseCase{"backOut", easeBackOut, 0.5f, 1.0877f}, EaseCase{"backOut", easeBackOut, 0.8f, 1.0465f},
        EaseCase{"backOut", easeBackOut, 1.0f, 1.0f}, EaseCase{"backIn", easeBackIn, 0.0f, 0.0f},
        EaseCase{"backIn", easeBackIn, 0.25f, -0.0641f}, EaseCase{"backIn", easeBackIn, 0.5f, -0.0877f},
        EaseCase{"backIn", easeBackIn, 1.0f, 1.0f}, EaseCase{"sineOut", easeSineOut, 0.5f, 0.70711f},
        EaseCase{"sineOut", easeSineOut, 1.0f / 3.0f, 0.5f}, EaseCase{"sineOut", easeSineOut, 1.0f, 1.0f}));

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        layer = runScene();
        auto s = Sprite::create();
        layer->addChild(s);
        // A borrowed pointer: once s goes out of scope, the layer's child list keeps the sprite
        // alive, so node must not be used after it is removed from the layer.
        node = s.get();
    }
    Layer* layer = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, AnEasedMoveOvershootsAndLandsExactlyOnItsTick) {
    // Start and end are values that floats can't hold exactly, so adding a rounded distance to the
    // start could miss the target by a bit. The exact comparisons below would catch that.
    node->setPosition({0.1f, 0.3f});
    node->runAction(EaseBackOut::create(MoveTo::create(0.5f, {100.7f, -20.3f})));
    ticks(15); // halfway: back-out is past the end
    // At t = 0.5 back-out gives about 1.0877, so x is near 0.1 + 100.6 * 1.0877 = 109.5.
    EXPECT_GT(node->positionX(), 100.7f);
    ticks(14);
    // After 29 of 30 ticks the node must not have snapped to its target yet, and the action still
    // counts as running.
    EXPECT_NE(node->position(), Vec2(100.7f, -20.3f));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    ticks(1); // the 30th tick: 30/60 s = 0.5 s
    EXPECT_EQ(node->position(), Vec2(100.7f, -20.3f));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EveryKindLandsOnItsExactFinalValue) {
    auto bar = ProgressTimer::create(Sprite::create());
    layer->addChild(bar);
    node->setScale(0.3f);
    node->setRotation(7.1f);
    node->setOpacity(3);
    // All four actions last 0.3 s, which is 18 ticks, and share the node without disturbing each
    // other because each changes a different property.
    node->runAction(Spawn::create(ScaleTo::create(0.3f, 1.1f, 0.7f), RotateBy::create(0.3f, 33.3f),
                                  FadeTo::create(0.3f, 201), JumpTo::create(0.3f, {10.1f, 20.2f}, 40, 3)));
    bar->runAction(ProgressTo::create(0.3f, 77.7f));
    ticks(18);
    EXPECT_EQ(node->scaleX(), 1.1f);
    EXPECT_EQ(node->scaleY(), 0.7f);
    // RotateBy is relative, so its end is the start angle plus the turn, written here as the same
    // float sum.
    EXPECT_EQ(node->rotation(), 7.1f + 33.3f);
    EXPECT_EQ(node->opacity(), 201);
    EXPECT_EQ(node->position(), Vec2(10.1f, 20.2f));
    EXPECT_EQ(bar->percentage(), 77.7f);
}

TEST_F(ActionTest, JumpHopsAreParabolasOverTheirShareOfTime) {
    node->setPosition({0, 0});
    node->runAction(JumpBy::create(1.0f, {60, 0}, 50, 2));
    std::vector<Vec2> path;
    for (int i = 0; i < 60; ++i) {
        ticks(1);
        // path[i] is the position after i + 1 ticks, so index 14 is 15 ticks, or 0.25 s.
        path.push_back(node->position());
    }
    // Hop tops at 1/4 and 3/4 of the time, back on the ground at 1/2; x moves evenly.
    EXPECT_NEAR(path[14].y, 50, 0.01f);
    EXPECT_NEAR(path[29].y, 0, 0.01f);
    EXPECT_NEAR(path[44].y, 50, 0.01f);
    EXPECT_NEAR(path[29].x, 30, 0.01f);
    EXPECT_EQ(path[59], Vec2(60, 0));
}

TEST_F(ActionTest, BlinkHidesForTheFirstHalfOfEachSliceAndRestoresVisibility) {
    // Two blinks in 1 s make slices of 0.5 s: hidden for 0 to 0.25 s, shown to 0.5 s, then the
    // same again. Index i is sampled at (i + 1) / 60 s.
    node->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 60; ++i) {
        ticks(1);
        seen.push_back(node->isVisible());
    }
    EXPECT_FALSE(seen[5]);  // 0.1 s
    EXPECT_TRUE(seen[20]);  // 0.35 s
    EXPECT_FALSE(seen[35]); // 0.6 s
    EXPECT_TRUE(seen[50]);  // 0.85 s
    EXPECT_TRUE(seen[59]);  // ended: as it was before
    // Cancelled while hidden, the node is shown again (it was visible when the blink began).
    node->runAction(RepeatForever::create(Blink::create(1.0f, 1)));
    // 0.1 s into a single 1 s slice, whose hidden half lasts until 0.5 s.
    ticks(6);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, ZeroLengthStepsRunInTheTickOfTheStepBefore) {
    std::vector<std::pair<int, int>> calls; // (call, tick)
    int tick = 0;
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         calls.push_back({1, tick});
                                     }),
                                     DelayTime::create(0.5f), CallFunc::create([&] {
                                         calls.push_back({2, tick});
                                     }),
                                     Hide::create(), CallFunc::create([&] {
                                         calls.push_back({3, tick});
                                     }),
                                     DelayTime::create(0), Show::create(), CallFunc::create([&] {
                                         calls.push_back({4, tick});
                                     })));
    // The loop counts in the outer variable that the callbacks capture by reference, so each call
    // records the zero-based tick it ran in.
    for (tick = 0; tick < 40; ++tick)
        ticks(1);
    // The delay of 30 ticks ends in tick 29, and the instant steps and the zero delay after it all
    // run in that same tick. If each took a tick of its own, the last calls would be recorded
    // later.
    const std::vector<std::pair<int, int>> expected{{1, 0}, {2, 29}, {3, 29}, {4, 29}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextStep) {
    // 0.025 s ends mid-tick (after 1.5 ticks); the following 0.025 s must then end on tick 3.
    int endTick = -1, tick = 0;
    node->runAction(Sequence::create(DelayTime::create(0.025f), DelayTime::create(0.025f),
                                     CallFunc::create([&] { endTick = tick; })));
    for (tick = 0; tick < 10; ++tick)
        ticks(1);
    // If the half tick left over from the first delay were dropped, the second would need two full
    // ticks of its own and end at index 3.
    EXPECT_EQ(endTick, 2); // third tick: 3/60 = 0.05 s
}

struct CompositeCase {
    const char* name;
    // A plain function pointer, so the action is built inside the running test. The lambdas in the
    // table must return exactly RefPtr<Action> to convert to it, hence their explicit wrapping.
    RefPtr<Action> (*make)();
    int ticksToFinish; // the tick (1-based) in which it finishes
};

void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }

// ActionTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CompositeTiming : public ActionTest, public ::testing::WithParamInterface<CompositeCase> {};

TEST_P(CompositeTiming, FinishesInTheTickItsDurationIsReached) {
    const CompositeCase& c = GetParam();
    bool done = false;
    // The call has no length, so it runs in the tick in which the composite ends and done reveals
    // that tick.
    node->runAction(Sequence::create(c.make(), CallFunc::create([&] { done = true; })));
    // For a composite that finishes in tick 1 this advances nothing, and the check below then
    // shows that runAction alone runs no step.
    ticks(c.ticksToFinish - 1);
    EXPECT_FALSE(done) << c.name;
    ticks(1);
    EXPECT_TRUE(done) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Composites, CompositeTiming,
    ::testing::Values(
        CompositeCase{
            "spawn waits for its longest",
            [] {
                // The two children run side by side, so the length is the longer 0.5 s, or 30
                // ticks, and not the sum of 0.75 s.
                return RefPtr<Action>(Spawn::create(DelayTime::create(0.25f), MoveBy::create(0.5f, {1, 1})));
            },
            30},
        CompositeCase{"repeat of 0.2 s, 3 times",
                      [] { return RefPtr<Action>(Repeat::create(DelayTime::create(0.2f), 3)); }, 36},
        CompositeCase{"repeat of a sequence with a zero step",
                      [] {
                          // Four rounds of 15 ticks make 60; the zero-length Show must not add a
                          // tick to each round.
                          return RefPtr<Action>(
                              Repeat::create(Sequence::create(DelayTime::create(0.25f), Show::create()), 4));
                      },
                      60},
        CompositeCase{"nested sequences",
                      [] {
                          // 0.1 + 0.15 + 0.25 = 0.5 s, or 30 ticks: time must pass through the
                          // inner sequence's end without loss.
                          return RefPtr<Action>(Sequence::create(
                              Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.15f)),
                              DelayTime::create(0.25f)));
                      },
                      30},
        CompositeCase{"instant only",
                      [] { return RefPtr<Action>(Sequence::create(Show::create(), Hide::create())); }, 1}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(ActionTest, RepeatForeverKeepsItsCadenceAndRunsAnInstantOnceATick) {
    int pulses = 0, instants = 0;
    // Each round takes 6 ticks, so 60 ticks give 10 pulses; a tick lost at each restart would give
    // fewer.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++pulses; }))));
    // An instant action uses up no time, so repeating until the tick's time is spent would never
    // end. One round a tick is the rule.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++instants; })));
    ticks(60);
    EXPECT_EQ(pulses, 10);
    EXPECT_EQ(instants, 60);
}

TEST_F(ActionTest, MovesAddUpWithOtherMotionOfTheNode) {
    node->setPosition({0, 0});
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 30}));
    ticks(30);
    // The shift survives only if a move adds its step to the current position; one that recomputed
    // it from its start would wipe out the 100. Final y is 30 + 100 = 130.
    node->setPosition(node->position() + Vec2{0, 100}); // carried by something else meanwhile
    ticks(30);
    EXPECT_NEAR(node->positionX(), 60, 1e-3f);
    EXPECT_NEAR(node->positionY(), 130, 1e-3f);
}

TEST_F(ActionTest, APendingCallNeverRunsAfterItsNodeLeft) {
    int called = 0;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++called; })));
    auto other = Sprite::create();
    layer->addChild(other);
    other->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++called; })));
    // Three of the six ticks in 0.1 s, so both calls are still pending when one node leaves and
    // the other's actions are stopped.
    ticks(3);
    node->removeFromParent();
    other->stopAllActions();
    ticks(30);
    EXPECT_EQ(called, 0);
    // The manager must also drop its entries for both nodes, not merely skip their calls.
    EXPECT_EQ(engine().actions().activeNodeCount(), 0u);
}

TEST_F(ActionTest, ACallThatStopsItsOwnActionsEndsTheRestOfTheSequence) {
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; })));
    // A call that removes the very node it runs on: its memory waits for the end of the tick.
    auto doomed = Sprite::create();
    layer->addChild(doomed);
    Node* raw = doomed.get();
    // With this reference gone the layer's is the one left, so the removal inside the call gives
    // up the node while its own action is still being stepped.
    doomed.reset();
    raw->runAction(Sequence::create(CallFunc::create([raw] { raw->removeFromParent(); }),
                                    CallFunc::create([&] { ++after; })));
    // The first tick runs both stopping calls; the second shows that no later step was kept for
    // another tick.
    ticks(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(layer->childCount(), 1u);
}

TEST_F(ActionTest, AnActionRunFromACallStartsInTheNextTick) {
    node->setPosition({0, 0});
    // The inner move lasts exactly one tick. If it were stepped in the tick that added it, x would
    // already be 10 at the first check.
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(1.0f / 60.0f, {10, 0})); }));
    ticks(1);
    EXPECT_EQ(node->positionX(), 0);
    ticks(1);
    EXPECT_EQ(node->positionX(), 10);
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameForItsDelayThenRestores) {
    auto sheet = Texture::fromPixels({30, 10}, {});
    auto sprite = Sprite::createWithTexture(sheet);
    layer->addChild(sprite);
    std::vector<SpriteFrame> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame{sheet, Rect(10.0f * i, 0, 10, 10)});
    // Three frames of 0.1 s end at tick 18. The last argument asks for the sprite's earlier
    // picture to come back at the end.
    sprite->runAction(Animate::create(FrameAnimation::create(frames, 0.1f, true)));
    std::vector<float> shown;
    for (int i = 0; i < 18; ++i) {
        ticks(1);
        shown.push_back(sprite->spriteFrame().rect.minX());
    }
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[6], 10);  // 0.116 s
    EXPECT_EQ(shown[12], 20); // 0.216 s
    EXPECT_EQ(shown[17], 0);  // ended: the sprite's own picture again
    // The left edge of 0 also fits the first frame, so the size tells them apart: the whole sheet
    // is 30 wide, a frame only 10.
    EXPECT_EQ(sprite->contentSize(), Size(30, 10));
}

} // namespace
