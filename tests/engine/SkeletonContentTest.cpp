// The generated monsters read back through the runtime: every skeleton loads whole, carries the
// animations the game plays, keeps its mouth where the eating scene flies the food, and answers
// only food lifted off the eating scene's plate.
#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace kit;

namespace {

struct Monster {
    const char* name;
    float mouthOffset; // where the eating scene sends the food, above the skeleton's origin
    float eatingY;     // where the eating scene stands the skeleton's origin
};

// The eating scene's food: 220 x 220 at 0.9, standing on the plate at y 200.
constexpr float kFoodSide = 220 * 0.9f;
constexpr float kFoodRestTop = 200 + kFoodSide;

void PrintTo(const Monster& c, std::ostream* os) { *os << c.name; }

class GeneratedSkeleton : public ::testing::TestWithParam<Monster> {
protected:
    void SetUp() override {
        std::string base = std::string(TUMBRELO_ASSETS) + "/spine/" + GetParam().name;
        if (!std::filesystem::exists(base + ".json"))
            GTEST_SKIP() << "content not generated: " << base << ".json";
        std::vector<std::string> lines;
        setLogSink([&](std::string_view l) { lines.emplace_back(l); });
        data = SkeletonData::load(base + ".json", base + ".atlas");
        setLogSink({});
        EXPECT_TRUE(lines.empty()) << lines.front();
        ASSERT_FALSE(data->empty());
        pagePath = std::string(TUMBRELO_ASSETS) + "/spine/" + data->atlas().pages().at(0).name;
    }
    RefPtr<SkeletonData> data;
    std::string pagePath;
};

TEST_P(GeneratedSkeleton, LoadsWithItsPageAndAnimations) {
    EXPECT_TRUE(std::filesystem::exists(pagePath)) << pagePath;
    std::string n = GetParam().name;
    for (const char* mood : {"Idle", "Makan", "Senang", "Marah"}) {
        const SkeletonAnimation* a = data->findAnimation(n + mood);
        ASSERT_NE(a, nullptr) << n << mood;
        EXPECT_GT(a->duration, 0.2f) << n << mood;
        // The reaction is followed by idle; the monster is pokable again 4 s after it starts.
        EXPECT_LE(a->duration, 4.0f) << n << mood;
    }
    if (n == "Onpong") {
        ASSERT_NE(data->findAnimation("OnpongKlik"), nullptr);
    }
}

TEST_P(GeneratedSkeleton, MouthSitsWhereTheFoodGoesInEveryPose) {
    const Monster& m = GetParam();
    Skeleton sk(data);
    int mouth = data->findSlot("mouth");
    ASSERT_GE(mouth, 0);
    Vec2 q[4];
    ASSERT_TRUE(sk.attachmentCorners(mouth, q));
    Vec2 centre = (q[0] + q[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 0, 0.5f);
    EXPECT_NEAR(centre.y, m.mouthOffset, 0.5f);

    // The food is dropped when its box meets the monster's: the target must lie inside the box
    // however the monster moves, or food could vanish beside it.
    for (const SkeletonAnimation& a : data->animations()) {
        AnimationState state(data);
        state.setAnimation(0, a.name, false);
        for (float t = 0; t <= a.duration; t += 1.0f / 30) {
            state.apply(sk);
            sk.updateWorldTransforms();
            EXPECT_TRUE(sk.boundingBox().containsPoint({0, m.mouthOffset})) << a.name << " at " << t;
            state.update(1.0f / 30);
        }
    }
}

// While the food waits on the plate the monster idles. Its box (its hit area) must stay above the
// resting food, or a tap on the food would feed it, yet food held centred on the mouth must meet it.
TEST_P(GeneratedSkeleton, IdleBoxClearsTheRestingFoodAndMeetsFoodAtTheMouth) {
    const Monster& m = GetParam();
    Skeleton sk(data);
    AnimationState state(data);
    const std::string idle = std::string(m.name) + "Idle";
    ASSERT_TRUE(state.setAnimation(0, idle, true));
    const float duration = data->findAnimation(idle)->duration;
    for (float t = 0; t <= duration; t += 1.0f / 30) {
        state.apply(sk);
        sk.updateWorldTransforms();
        const Rect hit = sk.hitBox();
        const Rect drawn = sk.boundingBox();
        EXPECT_GT(m.eatingY + hit.minY(), kFoodRestTop + 20) << "at " << t;
        EXPECT_LT(hit.minY(), m.mouthOffset + kFoodSide / 2) << "at " << t;
        EXPECT_GT(hit.size.width, 0.8f * drawn.size.width) << "at " << t;
        // It covers the whole monster above that, but for the few points a swaying feature leans.
        EXPECT_NEAR(hit.maxY(), drawn.maxY(), 12.0f) << "at " << t;
        state.update(1.0f / 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Monsters, GeneratedSkeleton,
                         ::testing::Values(Monster{"Clubpon", 125, 450}, Monster{"Domon", 30, 450},
                                           Monster{"Gigon", -10, 450}, Monster{"Yumble", -25, 400},
                                           Monster{"Onpong", 0, 400}, Monster{"Montan", -75, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
