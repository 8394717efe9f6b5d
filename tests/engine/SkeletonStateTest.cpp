// Tracks of the fixture skeleton: setting, queueing with a start listener, clearing.
#include "SkeletonFixture.h"

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

constexpr float kTick = 1.0f / 60;

struct QueueCase {
    const char* name;
    bool firstLoops;
    int framesBeforeQueue; // how far the first entry has played when the second is queued
    float delay;
    int startFrame; // frame (counted from the first entry's start) on which "grow" starts
};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class SkeletonQueue : public ::testing::TestWithParam<QueueCase> {};

TEST_P(SkeletonQueue, StartListenerFiresOnceOnItsFrame) {
    const QueueCase& c = GetParam();
    AnimationState state(skeleton_fixture::load());
    ASSERT_TRUE(state.setAnimation(0, "wave", c.firstLoops));
    int frame = 0;
    for (; frame < c.framesBeforeQueue; ++frame)
        state.update(kTick);

    int calls = 0, calledOnFrame = -1;
    ASSERT_TRUE(state.queueAnimation(0, "grow", true, c.delay, [&] {
        ++calls;
        calledOnFrame = frame + 1;
    }));
    for (; frame < c.startFrame - 1; ++frame)
        state.update(kTick);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(state.currentAnimation(0), "wave");
    state.update(kTick);
    ++frame;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOnFrame, c.startFrame);
    EXPECT_EQ(state.currentAnimation(0), "grow");
    for (int i = 0; i < 600; ++i)
        state.update(kTick);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, SkeletonQueue,
    ::testing::Values(
        // "wave" lasts 2 s = 120 frames.
        QueueCase{"AfterAOneShotEnds", false, 0, 0, 120},
        QueueCase{"AfterAOneShotAndDelay", false, 10, 0.25f, 135},
        // A looping entry ends at the end of the cycle it is in when the next is queued.
        QueueCase{"AtTheEndOfTheCurrentCycle", true, 150, 0, 240},
        // Queued after a one-shot that finished long ago: starts after the delay from now.
        QueueCase{"AfterAFinishedOneShot", false, 300, 0.5f, 330}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonQueue, QueuedEntryPlaysFromItsOwnStart) {
    AnimationState state(skeleton_fixture::load());
    state.setAnimation(0, "grow", false);
    state.queueAnimation(0, "wave", false, 0);
    // 0.5 s of "grow", then 0.75 s into "wave", in one large step.
    state.update(1.25f);
    EXPECT_EQ(state.currentAnimation(0), "wave");
    EXPECT_NEAR(state.trackTime(0), 0.75, 1e-6);
    Skeleton sk(skeleton_fixture::load());
    state.apply(sk);
    EXPECT_NEAR(sk.bone(1).rotation, 90 + 67.5f, 1e-3);
}

TEST(SkeletonQueue, OnEmptyTrackStartsAfterTheDelay) {
    AnimationState state(skeleton_fixture::load());
    int calls = 0;
    state.queueAnimation(0, "grow", false, 0.5f, [&] { ++calls; });
    for (int i = 0; i < 29; ++i)
        state.update(kTick);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(state.currentAnimation(0), "");
    state.update(kTick);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(state.currentAnimation(0), "grow");
}

TEST(SkeletonQueue, ListenerMayChangeTheStateItIsCalledFrom) {
    // As the menu does: a click animation, then idle, whose start re-enables clicking, which
    // clears and sets the tracks again.
    AnimationState state(skeleton_fixture::load());
    int starts = 0;
    std::function<void()> again = [&] {
        ++starts;
        state.clearTracks();
        state.setAnimation(0, "grow", false);
        state.queueAnimation(0, "grow", false, 0, again);
    };
    state.setAnimation(0, "grow", false);
    state.queueAnimation(0, "grow", false, 0, again);
    for (int i = 0; i < 90; ++i)
        state.update(kTick); // 1.5 s: starts at 0.5, 1.0, 1.5
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(state.queuedCount(0), 1u);
}

TEST(SkeletonTracks, ClearingAndSetupPoseRestoreTheSetup) {
    auto data = skeleton_fixture::load();
    Skeleton sk(data);
    Skeleton setup(data);
    AnimationState state(data);
    state.setAnimation(0, "wave", true);
    int calls = 0;
    state.queueAnimation(0, "grow", false, 0, [&] { ++calls; });
    state.update(1.75f);
    state.apply(sk);
    sk.updateWorldTransforms();
    ASSERT_NE(sk.bone(1).rotation, setup.bone(1).rotation);
    ASSERT_EQ(sk.shownAttachment(1), nullptr);

    state.clearTracks();
    sk.setToSetupPose();
    sk.updateWorldTransforms();
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(sk.bone(b).rotation, setup.bone(b).rotation);
        EXPECT_EQ(sk.bone(b).x, setup.bone(b).x);
        EXPECT_EQ(sk.bone(b).y, setup.bone(b).y);
    }
    ASSERT_NE(sk.shownAttachment(1), nullptr);
    EXPECT_EQ(sk.shownAttachment(1)->name, "fist");
    EXPECT_EQ(sk.slot(1).color, (Color4B{255, 0, 0, 128}));
    EXPECT_EQ(sk.boundingBox(), setup.boundingBox());

    // The dropped queue never starts, and with no track the pose stays the setup pose.
    for (int i = 0; i < 300; ++i)
        state.update(kTick);
    state.apply(sk);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(state.currentAnimation(0), "");
    EXPECT_EQ(sk.bone(1).rotation, setup.bone(1).rotation);
}

TEST(SkeletonTracks, SettingReplacesTheQueueAndLaterTracksOverride) {
    auto data = skeleton_fixture::load();
    AnimationState state(data);
    int calls = 0;
    state.setAnimation(0, "grow", false);
    state.queueAnimation(0, "wave", false, 0, [&] { ++calls; });
    state.setAnimation(0, "wave", true);
    EXPECT_EQ(state.queuedCount(0), 0u);
    state.setAnimation(1, "spin", false); // keys the arm's rotation over "wave"
    state.update(0.5f);
    EXPECT_EQ(calls, 0);
    Skeleton sk(data);
    state.apply(sk);
    EXPECT_NEAR(std::remainder(sk.bone(1).rotation, 360.0f), -90, 1e-3); // 90 + 180
    EXPECT_NEAR(sk.bone(1).x, 12.5f, 1e-3);                              // translation still from "wave"

    // Clearing the upper track leaves the lower one playing.
    state.clearTrack(1);
    state.apply(sk);
    EXPECT_EQ(state.currentAnimation(0), "wave");
    EXPECT_NEAR(sk.bone(1).rotation, 135, 1e-3);
}

TEST(SkeletonTracks, UnknownAnimationLeavesTheTrackAlone) {
    AnimationState state(skeleton_fixture::load());
    state.setAnimation(0, "wave", true);
    EXPECT_FALSE(state.setAnimation(0, "dance", true));
    EXPECT_FALSE(state.queueAnimation(0, "dance", true, 0));
    EXPECT_EQ(state.currentAnimation(0), "wave");
    EXPECT_EQ(state.queuedCount(0), 0u);
}

} // namespace
