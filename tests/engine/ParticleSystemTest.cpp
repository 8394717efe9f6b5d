// The particle system on a running scene: seeded runs repeat, emission follows its rate, duration
// and pool, finished systems leave, particles move the way the presets rely on, and drawing is one
// batch that honours the position type and the node's transform.
#include "engine/particle/ParticleSystem.h"

#include "EngineFixture.h"
#include "engine/render/Texture.h"
#include "support/CapturingRenderer.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace kit;
using kit::test::CapturingRenderer;

// Steps a running engine through fixed ticks, then checks the live particles or the batch that was
// drawn. The behaviour tests use the scene of the shared engine fixture, the seeding test builds a
// new engine for each run, and the drawing tests give theirs a renderer that records batches. Time
// is counted in ticks, 60 to the second, so an expected particle count is the rate times the ticks
// over 60, held to the pool size.
constexpr double kTick = 1.0 / 60.0;

class ParticleSystemTest : public EngineTest {
protected:
    void SetUp() override { layer = runScene(); }
    // The layer holds the reference that keeps the system alive. The returned pointer is only good
    // while it stays a child, so a test in which the system may leave needs a RefPtr of its own.
    ParticleSystem* add(RefPtr<ParticleSystem> p) {
        layer->addChild(p);
        return p.get();
    }
    Layer* layer = nullptr;
};

// The particles of a flower burst after half a second of a run seeded with `seed`.
std::vector<ParticleSystem::Particle> flowerAfterHalfASecond(std::uint32_t seed) {
    // Each call has its own engine, so the generator starts from `seed` again and nothing drawn by
    // an earlier run can shift the sequence.
    EngineConfig config;
    config.seed = seed;
    Engine engine(std::move(config));
    auto scene = Scene::create();
    engine.director().runWithScene(scene);
    auto flower = ParticleSystem::createFlower();
    flower->settings().speed = 150;
    flower->settings().startSpinVar = 360;
    scene->addChild(flower);
    for (int i = 0; i < 30; ++i)
        engine.tick(kTick);
    // Copies the particles out, because the scene and engine that keep them going end with this
    // function.
    return {flower->particles().begin(), flower->particles().end()};
}

// Floats are compared exactly on purpose: the same seed must repeat the same arithmetic, so even a
// tiny difference means the runs parted.
bool sameParticles(const std::vector<ParticleSystem::Particle>& a,
                   const std::vector<ParticleSystem::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].position == b[i].position) || !(a[i].velocity == b[i].velocity) ||
            !(a[i].color == b[i].color) || a[i].size != b[i].size || a[i].rotation != b[i].rotation ||
            a[i].timeToLive != b[i].timeToLive)
            return false;
    }
    return true;
}

TEST(ParticleSeeding, ASeededRunEmitsTheSameParticlesAndAnotherSeedDoesNot) {
    const auto first = flowerAfterHalfASecond(7);
    const auto again = flowerAfterHalfASecond(7);
    const auto other = flowerAfterHalfASecond(8);
    // Two empty runs would compare equal, so the run must first be shown to have emitted
    // something.
    ASSERT_GT(first.size(), 20u);
    EXPECT_TRUE(sameParticles(first, again));
    EXPECT_FALSE(sameParticles(first, other)) << "the draws must come from the engine's seeded generator";
}

struct FinishCase {
    const char* name;
    float duration;
    float rate;
    bool autoRemove;
    bool removedAfterTwoSeconds;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class Finishing : public ParticleSystemTest, public ::testing::WithParamInterface<FinishCase> {};

// The finite cases emit for 0.75 s and a particle lives 0.5 s, so the last one is gone at about
// 1.25 s. The check at 30 ticks (0.5 s) falls before that and the one at 120 ticks (2 s) well
// after.
TEST_P(Finishing, OnlyAFiniteAutoRemovingSystemLeavesItsParent) {
    const FinishCase& c = GetParam();
    ParticleSystem::Settings s;
    s.duration = c.duration;
    s.emissionRate = c.rate;
    s.autoRemoveOnFinish = c.autoRemove;
    s.life = 0.5f;
    auto* p = add(ParticleSystem::create(s));
    // Leaving the parent may drop the layer's reference; this one keeps `p` valid for the parent()
    // check at the end.
    RefPtr<ParticleSystem> keep(p);
    ticks(30);
    EXPECT_EQ(p->parent(), layer) << c.name << ": still emitting or its particles still live";
    ticks(90);
    EXPECT_EQ(p->parent() == nullptr, c.removedAfterTwoSeconds) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Finishing,
    ::testing::Values(FinishCase{"finite, auto-removing", 0.75f, 20, true, true},
                      FinishCase{"finite, kept", 0.75f, 20, false, false},
                      // A silent endless system (the oven's smoke before it starts) must stay.
                      FinishCase{"endless and silent, auto-removing", ParticleSystem::kForever, 0, true,
                                 false},
                      FinishCase{"endless, auto-removing", ParticleSystem::kForever, 20, true, false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(ParticleSystemTest, RateZeroEmitsNothingUntilRaisedAndThenNoSavedUpBurst) {
    auto* smoke = add(ParticleSystem::createSmoke());
    smoke->settings().totalParticles = 5;
    // Longer than the one second of emission below, so the final count of 5 is not lowered by
    // particles dying.
    smoke->settings().life = 2.5f;
    smoke->settings().emissionRate = 0;
    ticks(120);
    EXPECT_EQ(smoke->particleCount(), 0u);
    smoke->settings().emissionRate = 5;
    // At 5 per second a particle is due every 12 ticks: none after 11, the first on the 12th, the
    // fifth on the 60th. Had the two silent seconds been counted at the new rate, ten would be due
    // at once.
    ticks(11);
    EXPECT_EQ(smoke->particleCount(), 0u) << "two silent seconds must not have saved up particles";
    ticks(1);
    EXPECT_EQ(smoke->particleCount(), 1u);
    ticks(48);
    EXPECT_EQ(smoke->particleCount(), 5u);
}

TEST_F(ParticleSystemTest, TheRateFromLifeKeepsThePoolFullAndThePoolIsNeverExceeded) {
    // The rate is left unset, so it comes from the pool and the life: 20 / 1 s gives 20 per
    // second, or 10 in 30 ticks.
    ParticleSystem::Settings s;
    s.totalParticles = 20;
    s.life = 1;
    auto* p = add(ParticleSystem::create(s));
    ticks(30);
    EXPECT_EQ(p->particleCount(), 10u) << "20 particles living 1 s: 20 per second";

    // Half a second at this rate asks for 500 particles while only 10 places are free, so the
    // count must stop at 20.
    p->settings().emissionRate = 1000;
    ticks(30);
    EXPECT_EQ(p->particleCount(), 20u);
}

TEST_F(ParticleSystemTest, APresetKeepsItsRateWhenThePoolIsMadeSmall) {
    auto* burst = add(ParticleSystem::createFlower());
    burst->settings().totalParticles = 10;
    burst->settings().life = 1;
    // With no spread in life, none of the ten can die before the count is taken.
    burst->settings().lifeVar = 0;
    // Ten ticks are a sixth of a second. A rate worked out again from the small pool, 10 per
    // second, would have given only one particle by now.
    ticks(10);
    EXPECT_EQ(burst->particleCount(), 10u) << "a burst, not ten particles over a second";
}

struct MotionCase {
    const char* name;
    RefPtr<ParticleSystem> (*make)();
    int dySign; // the way particles go on average
};

void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class PresetMotion : public ParticleSystemTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(PresetMotion, ParticlesGoTheWayTheEffectShows) {
    const MotionCase& c = GetParam();
    auto* p = add(c.make());
    ticks(60);
    ASSERT_GT(p->particleCount(), 0u) << c.name;
    // The emitter is left at its default place, so the sign of the summed heights is the sign of
    // the average one. A single stray particle cannot decide the result.
    float dy = 0;
    for (const auto& particle : p->particles())
        dy += particle.position.y;
    // A sum of exactly zero counts as falling.
    EXPECT_EQ(dy > 0 ? 1 : -1, c.dySign) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetMotion,
                         ::testing::Values(MotionCase{"smoke rises", &ParticleSystem::createSmoke, 1},
                                           MotionCase{"rain falls", &ParticleSystem::createRain, -1}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(ParticleSystemTest, RadialAccelerationPullsTowardTheEmitterAndTangentialTurnsAnticlockwise) {
    ParticleSystem::Settings s;
    s.totalParticles = 1;
    // One particle per tick fills the pool of one on the first tick, and the life of 10 s keeps
    // that same particle for the whole test.
    s.emissionRate = 60;
    s.life = 10;
    s.speed = 100;
    s.angle = 0; // out along +x
    s.radialAccel = -200;
    auto* pulled = add(ParticleSystem::create(s));
    s.radialAccel = 0;
    s.tangentialAccel = 200;
    auto* turned = add(ParticleSystem::create(s));
    ticks(30);
    const auto& a = pulled->particles()[0];
    const auto& b = turned->particles()[0];
    // Half a second at speed 100 covers 50 points, and the pull takes back about 200 * 0.5 * 0.5 /
    // 2 = 25, which leaves the particle near 25. The same sum sideways puts the turned one roughly
    // 25 up, so both limits leave room for the stepping.
    EXPECT_LT(a.position.x, 50 - 10) << "pulled back from the 50 points it would have gone";
    EXPECT_NEAR(a.position.y, 0, 1e-3f);
    EXPECT_GT(b.position.y, 10) << "anticlockwise from +x is up";
}

// --- drawing ---

class ParticleDrawing : public ::testing::Test {
protected:
    ParticleDrawing() {
        EngineConfig config;
        config.seed = 1;
        auto renderer = std::make_unique<CapturingRenderer>();
        // The plain pointer is taken before ownership moves into the config and on to the engine;
        // afterwards `renderer` is empty.
        renderer_ = renderer.get();
        config.renderer = std::move(renderer);
        engine_ = std::make_unique<Engine>(std::move(config));
        scene_ = Scene::create();
        engine_->director().runWithScene(scene_);
    }
    // A system of still particles of size 10 at the emitter.
    ParticleSystem* addStill(ParticleSystem::PositionType type, int count) {
        ParticleSystem::Settings s;
        s.totalParticles = count;
        // 6000 per second is 100 per tick, so any `count` up to 100 is filled by a single tick.
        s.emissionRate = 6000;
        s.life = 10;
        s.startSize = 10;
        s.startColor = {1, 1, 1, 1};
        // The same as the start colour, so age does not change the colour a test reads back.
        s.endColor = {1, 1, 1, 1};
        s.positionType = type;
        auto p = ParticleSystem::create(s);
        p->setPosition({100, 200});
        scene_->addChild(p);
        return p.get();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            engine_->tick(kTick);
    }
    CapturingRenderer* renderer_ = nullptr;
    std::unique_ptr<Engine> engine_;
    // Declared after the engine and so released before it.
    RefPtr<Scene> scene_;
};

TEST_F(ParticleDrawing, AllParticlesGoInOneBatchOfQuadsWithTheSoftDotByDefault) {
    auto* p = addStill(ParticleSystem::PositionType::Free, 50);
    ticks(1);
    ASSERT_EQ(p->particleCount(), 50u);
    ASSERT_EQ(renderer_->batches.size(), 1u);
    const auto& batch = renderer_->batches[0];
    // Four corners for each of the 50 particles, and below, six indices each for two triangles.
    EXPECT_EQ(batch.vertices.size(), 200u);
    EXPECT_EQ(batch.indices.size(), 300u);
    ASSERT_NE(batch.texture, nullptr);
    EXPECT_FALSE(batch.texture->pixels().empty()) << "the dot is made in memory";
    EXPECT_EQ(batch.blend, Blend::Alpha);
    EXPECT_EQ(batch.vertices[0].color, (Color4B{255, 255, 255, 255}));
}

struct FollowCase {
    const char* name;
    ParticleSystem::PositionType type;
    // The particle is emitted at x 100. A free one stays there, while a relative one is carried
    // along to 300.
    float expectedCentreX; // after the emitter moved from x 100 to x 300
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class PositionTypes : public ParticleDrawing, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(PositionTypes, DecideWhetherParticlesFollowAMovedEmitter) {
    const FollowCase& c = GetParam();
    auto* p = addStill(c.type, 1);
    ticks(1);
    // Moved only after the first tick has emitted the particle. The pool of one is then full, so
    // no second particle can appear at the new place.
    p->setPosition({300, 200});
    p->setScale(2);
    ticks(1);
    ASSERT_EQ(renderer_->batches.size(), 1u);
    const auto& v = renderer_->batches[0].vertices;
    // Vertices 0 and 2 are opposite corners of the quad: their mean is its centre, and their
    // distance in x is its width, size 10 times scale 2.
    EXPECT_NEAR((v[0].x + v[2].x) / 2, c.expectedCentreX, 1e-3f) << c.name;
    EXPECT_NEAR(v[2].x - v[0].x, 20, 1e-3f) << c.name << ": the node's scale sizes the whole effect";
}

INSTANTIATE_TEST_SUITE_P(Types, PositionTypes,
                         ::testing::Values(FollowCase{"free", ParticleSystem::PositionType::Free, 100},
                                           FollowCase{"relative", ParticleSystem::PositionType::Relative,
                                                      300}),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
