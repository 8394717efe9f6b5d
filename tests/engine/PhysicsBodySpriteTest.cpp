// The sprite bound to a raw Chipmunk body, as the stations that run their own space use it: it
// takes the body's place and turn every tick, and again when drawn.
#include "EngineFixture.h"
#include "engine/physics/BodySprite.h"

#include <chipmunk/chipmunk.h>
#include <numbers>

namespace {

using namespace kit;

// Binds a sprite to a 40 by 40 box in a bare Chipmunk space and checks when the sprite copies the
// body's place and angle. The fixture owns the space, body and shape, and the layer keeps the
// sprite. Engine ticks do not step this space, so each test steps it or moves the body itself
// before it ticks or renders.
class BodySpriteTest : public EngineTest {
protected:
    void SetUp() override {
        layer = runScene();
        space = cpSpaceNew();
        cpSpaceSetGravity(space, cpv(0, -200));
        body = cpSpaceAddBody(space, cpBodyNew(1, cpMomentForBox(1, 40, 40)));
        cpBodySetPosition(body, cpv(320, 600));
        shape = cpSpaceAddShape(space, cpBoxShapeNew(body, 40, 40, 0));
        auto s = BodySprite::create();
        s->setBody(body);
        layer->addChild(s);
        sprite = s.get();
    }
    void TearDown() override {
        // The sprite is unbound first so that it never holds a freed body. Shape and body then
        // leave the space before they are freed, since freeing a space does not free what was
        // added to it.
        sprite->setBody(nullptr);
        cpSpaceRemoveShape(space, shape);
        cpSpaceRemoveBody(space, body);
        cpShapeFree(shape);
        cpBodyFree(body);
        cpSpaceFree(space);
    }

    Layer* layer = nullptr;
    BodySprite* sprite = nullptr;
    cpSpace* space = nullptr;
    cpBody* body = nullptr;
    cpShape* shape = nullptr;
};

TEST_F(BodySpriteTest, TakesItsBodysPositionAndAngleEveryTick) {
    EXPECT_EQ(sprite->position(), Vec2(320, 600)) << "placed when bound";
    cpBodySetAngularVelocity(body, std::numbers::pi / 2); // a quarter turn anticlockwise per second
    for (int i = 0; i < 60; ++i) {
        // The space steps before the engine ticks, so the sprite's last update sees the body's
        // final state. A second under gravity 200 drops it about 100 points, well below the 550
        // checked.
        cpSpaceStep(space, 1.0 / 60);
        ticks(1);
    }
    const cpVect p = cpBodyGetPosition(body);
    EXPECT_LT(p.y, 550);
    EXPECT_FLOAT_EQ(sprite->positionX(), static_cast<float>(p.x));
    EXPECT_FLOAT_EQ(sprite->positionY(), static_cast<float>(p.y));
    EXPECT_NEAR(sprite->rotation(), -90, 1e-3f) << "anticlockwise radians become clockwise degrees";
}

TEST_F(BodySpriteTest, DrawsWhereTheBodyIsEvenWhenTheSpaceSteppedAfterItsUpdate) {
    ticks(1);
    cpBodySetPosition(body, cpv(100, 200));
    // Renders without a tick, so the new place can reach the sprite only through drawing.
    engine().render();
    EXPECT_EQ(sprite->position(), Vec2(100, 200));
}

TEST_F(BodySpriteTest, AnUnboundSpriteStaysWhereItWas) {
    sprite->setBody(nullptr);
    cpBodySetPosition(body, cpv(10, 10));
    ticks(2);
    EXPECT_EQ(sprite->position(), Vec2(320, 600));
}

} // namespace
