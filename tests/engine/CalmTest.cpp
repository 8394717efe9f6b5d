// The calm setting: particles fewer and slower along the same paths, lower hops landing where they
// always did, blinks no faster than the limit; the defaults change nothing.
#include "engine/base/Calm.h"

#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kit;

class CalmTest : public EngineTest {
protected:
    CalmTest() { layer = runScene(); }
    ~CalmTest() override { setCalm({}); }

    // One particle shot straight up under gravity, no variances: its height after `seconds`.
    float heightAfter(double seconds) {
        ParticleSystem::Settings s;
        s.totalParticles = 1;
        s.emissionRate = 1000;
        s.life = 10;
        s.speed = 300;
        s.angle = 90;
        s.gravity = {0, -200};
        auto p = ParticleSystem::create(s);
        layer->addChild(p);
        ticks(static_cast<int>(std::lround(seconds * 60)));
        const float y = p->particles().empty() ? -1 : p->particles()[0].position.y;
        p->removeFromParent();
        return y;
    }

    Layer* layer = nullptr;
};

TEST_F(CalmTest, ParticlesAreFewerAndFollowTheSamePathMoreSlowly) {
    const float fullAtOne = heightAfter(1);
    setCalm({.particleRate = 0.4f, .particleSpeed = 0.5f});
    // Half as fast: after two seconds it is where it was after one (the tick it was emitted on
    // counts for half as much, hence the tolerance).
    EXPECT_NEAR(heightAfter(2), fullAtOne, 4.0f);

    ParticleSystem::Settings s;
    s.totalParticles = 100;
    s.emissionRate = 50;
    s.life = 100;
    auto p = ParticleSystem::create(s);
    layer->addChild(p);
    ticks(60);
    EXPECT_EQ(p->particleCount(), 20u) << "50 a second at 0.4";
    ticks(600);
    EXPECT_EQ(p->particleCount(), 40u) << "a pool of 100 at 0.4";
}

TEST_F(CalmTest, HopsAreLowerAndLandWhereTheyAlwaysDid) {
    auto node = Node::create();
    layer->addChild(node);
    auto peakOf = [&] {
        node->setPosition(0, 0);
        node->runAction(JumpBy::create(1.0f, {100, 0}, 50, 1));
        float peak = 0;
        for (int i = 0; i < 61; ++i) {
            ticks(1);
            peak = std::max(peak, node->positionY());
        }
        EXPECT_NEAR(node->positionX(), 100, 0.01f);
        EXPECT_NEAR(node->positionY(), 0, 0.01f);
        return peak;
    };
    EXPECT_NEAR(peakOf(), 50, 0.5f);
    setCalm({.hopHeight = 0.4f});
    EXPECT_NEAR(peakOf(), 20, 0.5f);
}

TEST_F(CalmTest, BlinksNoFasterThanTheLimit) {
    auto node = Node::create();
    layer->addChild(node);
    auto blinksInASecond = [&] {
        node->setVisible(true);
        node->runAction(Blink::create(1.0f, 10));
        int hides = 0;
        bool was = true;
        for (int i = 0; i < 60; ++i) {
            ticks(1);
            if (was && !node->isVisible()) ++hides;
            was = node->isVisible();
        }
        ticks(2);
        EXPECT_TRUE(node->isVisible()) << "a blink gives back the visibility it found";
        return hides;
    };
    EXPECT_EQ(blinksInASecond(), 10);
    setCalm({.maxBlinksPerSecond = 3});
    EXPECT_EQ(blinksInASecond(), 3);
}

} // namespace
