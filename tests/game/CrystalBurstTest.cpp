// The crystal burst drawn the way the screens draw it: under ordinary blending as under additive,
// every crystal keeps its picture's colours and only fades out, so none turns into a dark diamond
// over what lies beneath while it dies.
#include "framework/CrystalBurst.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/CapturingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr double kTick = 1.0 / 60.0;

struct BurstCase {
    const char* name;
    CrystalBurst::Flight flight;
    bool additive;
};

void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class CrystalBurstColours : public testing::TestWithParam<BurstCase> {};

TEST_P(CrystalBurstColours, CrystalsFadeOutInTheirOwnColoursTillTheLastOneLeaves) {
    auto capture = std::make_unique<kit::test::CapturingRenderer>();
    kit::test::CapturingRenderer* frame = capture.get();
    kit::EngineConfig config;
    config.seed = 3;
    config.renderer = std::move(capture);
    kit::Engine engine(std::move(config));
    auto scene = kit::Scene::create();
    engine.director().runWithScene(scene);
    auto burst = CrystalBurst::create(20, 150, GetParam().flight);
    burst->settings().additive = GetParam().additive;
    burst->setPosition(320, 500);
    scene->addChild(burst);

    int framesWithCrystals = 0;
    bool sawFading = false;
    // Two seconds is the longest a crystal lives; the burst emits for one more before that.
    for (int tick = 0; tick < 4 * 60 && burst->parent(); ++tick) {
        engine.tick(kTick);
        const std::vector<kit::Vertex> drawn = frame->vertices();
        if (!drawn.empty()) ++framesWithCrystals;
        for (const kit::Vertex& v : drawn) {
            // Premultiplied white: a crystal's colour is its picture's, however far it has faded.
            ASSERT_EQ(v.color.r, v.color.a) << "tick " << tick;
            ASSERT_EQ(v.color.g, v.color.a) << "tick " << tick;
            ASSERT_EQ(v.color.b, v.color.a) << "tick " << tick;
            if (v.color.a < 128) sawFading = true;
        }
    }
    EXPECT_GT(framesWithCrystals, 30);
    EXPECT_TRUE(sawFading);
    EXPECT_EQ(burst->parent(), nullptr) << "the burst leaves once every crystal has died";
}

INSTANTIATE_TEST_SUITE_P(, CrystalBurstColours,
                         testing::Values(BurstCase{"TumblingOver", CrystalBurst::Flight::Tumbling, false},
                                         BurstCase{"StraightOver", CrystalBurst::Flight::Straight, false},
                                         BurstCase{"TumblingAdditive", CrystalBurst::Flight::Tumbling, true},
                                         BurstCase{"StraightAdditive", CrystalBurst::Flight::Straight, true}),
                         [](const testing::TestParamInfo<BurstCase>& info) { return info.param.name; });

} // namespace
