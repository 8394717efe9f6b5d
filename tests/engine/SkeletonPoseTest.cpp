// Poses of the fixture skeleton: keyed values at chosen times, world transforms and bounds.
#include "SkeletonFixture.h"

#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kit;

namespace {

struct PoseCase {
    const char* name;
    const char* animation;
    float time;
    float armRotation;
    Vec2 armPosition;
    float handScaleX, handScaleY;
    const char* handShows; // nullptr: nothing
};

void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class SkeletonPose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(SkeletonPose, KeyedValuesAtTime) {
    const PoseCase& c = GetParam();
    auto data = skeleton_fixture::load();
    Skeleton sk(data);
    const SkeletonAnimation* a = data->findAnimation(c.animation);
    ASSERT_NE(a, nullptr);
    a->apply(sk, c.time);
    const BonePose& arm = sk.bone(data->findBone("arm"));
    const BonePose& hand = sk.bone(data->findBone("hand"));
    EXPECT_NEAR(arm.rotation, c.armRotation, 1e-3);
    EXPECT_NEAR(arm.x, c.armPosition.x, 1e-3);
    EXPECT_NEAR(arm.y, c.armPosition.y, 1e-3);
    EXPECT_NEAR(hand.scaleX, c.handScaleX, 1e-4);
    EXPECT_NEAR(hand.scaleY, c.handScaleY, 1e-4);
    const RegionAttachment* shown = sk.shownAttachment(data->findSlot("hand"));
    if (c.handShows) {
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name, c.handShows);
    } else {
        EXPECT_EQ(shown, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SkeletonPose,
    ::testing::Values(
        // Linear rotation and translation halfway to the next key.
        PoseCase{"LinearHalfway", "wave", 0.5f, 135, {12.5f, -1}, 2, 1, "open"},
        // A stepped key holds its value until the next key, while translation goes on moving.
        PoseCase{"SteppedHolds", "wave", 1.25f, 180, {16.25f, -2.5f}, 2, 1, "open"},
        PoseCase{"AttachmentHidden", "wave", 1.75f, 180, {18.75f, -3.5f}, 2, 1, nullptr},
        PoseCase{"LastKey", "wave", 2.0f, 90, {20, -4}, 2, 1, nullptr},
        // Past the last key the last values hold.
        PoseCase{"PastTheEnd", "wave", 5.0f, 90, {20, -4}, 2, 1, nullptr},
        // Scale keys multiply the setup scale (hand's setup scaleX is 2).
        PoseCase{"ScaleMultipliesSetup", "grow", 0.25f, 90, {10, 0}, 2.5f, 0.75f, "fist"},
        PoseCase{"ScaleAtLastKey", "grow", 1.0f, 90, {10, 0}, 3, 0.5f, "fist"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonWorld, RotationIsAnticlockwiseAndChildrenFollowParents) {
    auto data = skeleton_fixture::load();
    Skeleton sk(data);
    // The arm is turned 90° anticlockwise, so the hand 20 along it sits straight above the arm.
    Vec2 hand = sk.boneWorld("hand").apply({0, 0});
    EXPECT_NEAR(hand.x, 10, 1e-4);
    EXPECT_NEAR(hand.y, 20, 1e-4);
}

TEST(SkeletonWorld, AnglesTurnTheShortWayAcrossTheSeam) {
    // Keys 170 -> -170 pass through 180, not through 0: halfway the arm points straight down.
    auto data = skeleton_fixture::load();
    Skeleton sk(data);
    data->findAnimation("spin")->apply(sk, 0.5f);
    sk.updateWorldTransforms();
    Vec2 hand = sk.boneWorld("hand").apply({0, 0});
    EXPECT_NEAR(hand.x, 10, 1e-3);
    EXPECT_NEAR(hand.y, -20, 1e-3);
}

void expectRectNear(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.minX(), want.minX(), 1e-3);
    EXPECT_NEAR(r.minY(), want.minY(), 1e-3);
    EXPECT_NEAR(r.maxX(), want.maxX(), 1e-3);
    EXPECT_NEAR(r.maxY(), want.maxY(), 1e-3);
}

TEST(SkeletonBounds, BoxOfKnownPoses) {
    auto data = skeleton_fixture::load();
    Skeleton sk(data);
    // Setup: body 40 x 20 on the root; the fist (5 x 10, hand scaleX 2, arm turned 90°) spans
    // x 5..15 and y 15..25.
    expectRectNear(sk.boundingBox(), Rect(-20, -10, 40, 35));

    // "open" is a trimmed region with x 1: its packed pixels cover -0.5..1.5 x -4..4 in hand
    // space, which the turned arm makes x 6..14, y 19..23.
    data->findAnimation("wave")->apply(sk, 0);
    sk.updateWorldTransforms();
    Vec2 q[4];
    ASSERT_TRUE(sk.attachmentCorners(data->findSlot("hand"), q));
    Rect open(q[0], Size());
    for (const Vec2& p : q)
        open = Rect(std::min(open.minX(), p.x), std::min(open.minY(), p.y),
                    std::max(open.maxX(), p.x) - std::min(open.minX(), p.x),
                    std::max(open.maxY(), p.y) - std::min(open.minY(), p.y));
    expectRectNear(open, Rect(6, 19, 8, 4));
    expectRectNear(sk.boundingBox(), Rect(-20, -10, 40, 33));

    // Nothing shown on the hand: only the body counts.
    data->findAnimation("wave")->apply(sk, 1.75f);
    sk.updateWorldTransforms();
    expectRectNear(sk.boundingBox(), Rect(-20, -10, 40, 20));
}

TEST(SkeletonBounds, TexturePlacementOfATrimmedRegion) {
    auto data = skeleton_fixture::load();
    const SlotData& hand = data->slots()[static_cast<size_t>(data->findSlot("hand"))];
    const RegionAttachment& open = hand.attachments[static_cast<size_t>(hand.findAttachment("open"))];
    // Page 64 x 32; the region's pixels are x 50..54, y 0..8 (y down): lower-left corner at v = 8/32.
    EXPECT_NEAR(open.uvs[0].x, 50.0f / 64, 1e-6);
    EXPECT_NEAR(open.uvs[0].y, 8.0f / 32, 1e-6);
    EXPECT_NEAR(open.uvs[2].x, 54.0f / 64, 1e-6);
    EXPECT_NEAR(open.uvs[2].y, 0, 1e-6);
}

} // namespace
