// The physics world of a scene: gravity and the per-body switch, collision bitmasks, segment
// queries and changes made from their callbacks, nodes and bodies following each other (actions,
// rotation sign, scale, disabling), point queries, and bodies outliving their world.
#include "engine/physics/PhysicsWorld.h"

#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Sprite.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <cmath>
#include <map>
#include <vector>

namespace {

using namespace kit;

class PhysicsWorldTest : public EngineTest {
protected:
    void SetUp() override {
        auto scene = PhysicsWorld::createScene();
        auto l = Layer::create();
        scene->addChild(l, 0, 1);
        director().runWithScene(scene);
        layer = l.get();
        world = PhysicsWorld::of(*layer);
        ASSERT_NE(world, nullptr);
    }

    // A node at `at` carrying `body`, added to the layer.
    Node* addBody(RefPtr<PhysicsBody> body, Vec2 at) {
        auto n = Node::create();
        n->setPosition(at);
        body->attachTo(*n);
        layer->addChild(n);
        return n.get();
    }
    Node* addBox(Vec2 at, Size size = {40, 40}) { return addBody(PhysicsBody::createBox(size), at); }

    // The nodes whose shapes a segment meets, in the order met.
    std::vector<Node*> nodesMet(Vec2 from, Vec2 to) {
        std::vector<Node*> met;
        world->segmentQuery(from, to, [&](PhysicsWorld&, const PhysicsSegmentHit& hit, void*) {
            met.push_back(hit.shape->body()->node());
            return true;
        });
        return met;
    }

    Layer* layer = nullptr;
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsWorldTest, ABoxFallsUnderTheDefaultGravityAndAGravityOffBodyDoesNot) {
    EXPECT_EQ(world->gravity(), Vec2(0, -98));
    Node* falling = addBox({100, 800});
    Node* floating = addBox({300, 800});
    PhysicsBody::of(*floating)->setGravityEnabled(false);
    ticks(60);
    // Half of g t squared for one second, give or take the stepping.
    EXPECT_NEAR(falling->positionY(), 800 - 49, 2);
    EXPECT_NEAR(falling->positionX(), 100, 1e-3f);
    EXPECT_EQ(floating->position(), Vec2(300, 800));
    EXPECT_EQ(PhysicsBody::of(*falling)->position(), falling->position())
        << "the node takes the body's place";
}

TEST_F(PhysicsWorldTest, ABodyAtRestSleepsAndWakesWhenMovedWhileASlowDrifterKeepsGoing) {
    Node* floor = addBox({320, 400}, {600, 20});
    PhysicsBody::of(*floor)->setDynamic(false);
    Node* box = addBox({320, 440});
    Node* drifter = addBox({100, 900});
    PhysicsBody::of(*drifter)->setGravityEnabled(false);
    PhysicsBody::of(*drifter)->setVelocity({1, 0}); // a point a second: slow, but meant
    ticks(180);
    EXPECT_TRUE(cpBodyIsSleeping(PhysicsBody::of(*box)->raw())) << "resting on the floor for seconds";
    EXPECT_FALSE(cpBodyIsSleeping(PhysicsBody::of(*drifter)->raw()));
    EXPECT_NEAR(drifter->positionX(), 103, 0.05f);
    const Vec2 rest = box->position();
    ticks(30);
    EXPECT_EQ(box->position(), rest) << "asleep, the body leaves its node where it is";
    // Moving the node wakes the body: it falls back onto the floor.
    box->setPosition({320, 500});
    ticks(240);
    EXPECT_NEAR(box->positionY(), rest.y, 1);
}

struct MaskCase {
    const char* name;
    std::uint32_t fallingCategory, fallingMask, floorCategory, floorMask;
    bool collide;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class Bitmasks : public PhysicsWorldTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(Bitmasks, LetBodiesMeetOnlyWhenEachOnesCategoriesMeetTheOthersMask) {
    const MaskCase& c = GetParam();
    Node* floor = addBox({320, 400}, {600, 20});
    PhysicsBody::of(*floor)->setDynamic(false);
    PhysicsBody::of(*floor)->setCategoryBitmask(c.floorCategory);
    PhysicsBody::of(*floor)->setCollisionBitmask(c.floorMask);
    Node* box = addBox({320, 460});
    PhysicsBody::of(*box)->setCategoryBitmask(c.fallingCategory);
    PhysicsBody::of(*box)->setCollisionBitmask(c.fallingMask);
    ticks(120);
    if (c.collide) {
        EXPECT_NEAR(box->positionY(), 430, 2) << c.name << ": resting on the floor";
    } else {
        EXPECT_LT(box->positionY(), 380) << c.name << ": fallen through";
    }
    EXPECT_EQ(floor->position(), Vec2(320, 400));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bitmasks,
    ::testing::Values(MaskCase{"defaults", PhysicsBody::kAllBits, PhysicsBody::kAllBits,
                               PhysicsBody::kAllBits, PhysicsBody::kAllBits, true},
                      // The blender's pieces (category 2, mask 1) against a default wall.
                      MaskCase{"piece and wall", 2, 1, PhysicsBody::kAllBits, PhysicsBody::kAllBits, true},
                      // Two blender pieces pass through each other.
                      MaskCase{"piece and piece", 2, 1, 2, 1, false},
                      MaskCase{"one side refuses", 1, PhysicsBody::kAllBits, PhysicsBody::kAllBits, 2,
                               false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(PhysicsWorldTest, ASegmentQueryMeetsEachCrossedShapeOnceNearestFirst) {
    Node* a = addBox({100, 500});
    Node* b = addBox({300, 500});
    Node* c = addBox({500, 500});
    addBox({300, 700}); // off the segment
    addBody(PhysicsBody::createEdgeBox({640, 1136}), {320, 568});
    ticks(1); // settle nothing: they only begin to fall
    const float y = a->positionY();

    EXPECT_EQ(nodesMet({590, y}, {10, y}), (std::vector<Node*>{c, b, a}));

    // A segment across the whole screen also meets the screen box's left and right edges, once each.
    std::map<PhysicsShape*, int> times;
    world->segmentQuery({-10, y}, {650, y}, [&](PhysicsWorld&, const PhysicsSegmentHit& hit, void*) {
        ++times[hit.shape];
        return true;
    });
    EXPECT_EQ(times.size(), 5u);
    for (auto& [shape, n] : times)
        EXPECT_EQ(n, 1);

    int calls = 0;
    world->segmentQuery({0, y}, {600, y}, [&](PhysicsWorld&, const PhysicsSegmentHit&, void*) {
        ++calls;
        return false; // stop at the first
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(PhysicsWorldTest, ChangesMadeInsideTheCallbackWaitForTheQueryToReturn) {
    // Like a swipe cutting pieces: each piece met is removed and two new ones are made in its place.
    std::vector<Node*> pieces = {addBox({100, 500}), addBox({300, 500}), addBox({500, 500})};
    for (Node* p : pieces)
        PhysicsBody::of(*p)->setGravityEnabled(false);
    RefPtr<PhysicsBody> third(PhysicsBody::of(*pieces[2]));
    int calls = 0;
    world->segmentQuery({0, 500}, {600, 500}, [&](PhysicsWorld& w, const PhysicsSegmentHit& hit, void*) {
        ++calls;
        PhysicsBody* body = hit.shape->body();
        Node* node = body->node();
        body->removeFromWorld();
        EXPECT_TRUE(body->isInWorld()) << "still in the world until the query is over";
        for (float dy : {-1.0f, 1.0f}) {
            Node* half = addBox(node->position() + Vec2{0, dy}, {40, 20});
            PhysicsBody::of(*half)->setGravityEnabled(false);
        }
        if (node == pieces[0]) third->removeFromWorld(); // one not reached yet
        EXPECT_EQ(&w, world);
        return true;
    });
    EXPECT_EQ(calls, 2) << "the new halves are not met, nor the piece taken out before it was reached";
    EXPECT_FALSE(third->isInWorld());
    EXPECT_EQ(world->bodyCount(), 4u);
    ticks(1);
    EXPECT_EQ(nodesMet({0, 500}, {600, 500}).size(), 4u) << "only the new halves remain";
}

TEST_F(PhysicsWorldTest, ANodeMovedOrTurnedByAnActionCarriesItsBody) {
    Node* n = addBody(PhysicsBody::createBox({100, 20}), {200, 500});
    PhysicsBody* body = PhysicsBody::of(*n);
    body->setDynamic(false);
    n->runAction(Spawn::create(MoveBy::create(0.5f, {100, 0}), RotateBy::create(0.5f, 90)));
    ticks(30);
    EXPECT_EQ(n->position(), Vec2(300, 500));
    EXPECT_NEAR(body->position().x, 300, 1e-3f);
    EXPECT_NEAR(body->rotation(), 90, 1e-3f);
    // A quarter turn clockwise takes the box's right end (+x) to below its centre.
    const Vec2 end = body->localToWorld({50, 0});
    EXPECT_NEAR(end.x, 300, 1e-3f);
    EXPECT_NEAR(end.y, 450, 1e-3f);
    EXPECT_TRUE(nodesMet({150, 500}, {250, 500}).empty()) << "gone from where it was";
    EXPECT_EQ(nodesMet({300, 300}, {300, 700}).size(), 1u);
    EXPECT_EQ(nodesMet({250, 530}, {350, 530}).size(), 1u) << "turned upright: 20 wide, 100 tall";
    EXPECT_TRUE(nodesMet({250, 560}, {350, 560}).empty());
}

TEST_F(PhysicsWorldTest, ABodyWhoseCentreOfGravityIsOffItsOriginTurnsAboutItsNode) {
    // A half piece: all of the shape lies right of the origin, so the centre of gravity is not it.
    const Vec2 outline[] = {{0, -20}, {60, -20}, {60, 20}, {0, 20}};
    Node* n = addBody(PhysicsBody::createPolygon(outline), {300, 500});
    PhysicsBody* body = PhysicsBody::of(*n);
    body->setGravityEnabled(false);
    n->setRotation(90); // turned by game code, not by an action
    ticks(1);
    EXPECT_NEAR(body->position().x, 300, 1e-3f);
    EXPECT_NEAR(body->position().y, 500, 1e-3f);
    const Vec2 farEnd = body->localToWorld({60, 0}); // a quarter turn clockwise: below the node
    EXPECT_NEAR(farEnd.x, 300, 1e-3f);
    EXPECT_NEAR(farEnd.y, 440, 1e-3f);
    EXPECT_EQ(nodesMet({290, 470}, {310, 470}).size(), 1u);
    EXPECT_TRUE(nodesMet({330, 510}, {400, 510}).empty()) << "the shape stayed where it was before turning";
}

TEST_F(PhysicsWorldTest, AMovingBodyAlsoTakesTheMovesOfItsNode) {
    Node* n = addBox({200, 500});
    PhysicsBody* body = PhysicsBody::of(*n);
    body->setGravityEnabled(false);
    body->setVelocity({60, 0});
    n->runAction(MoveBy::create(0.5f, {0, 100}));
    ticks(30);
    EXPECT_NEAR(n->positionX(), 230, 0.5f);
    EXPECT_NEAR(n->positionY(), 600, 1e-3f);
    n->setPosition({50, 50}); // placed by game code: a query at once meets it there
    EXPECT_EQ(nodesMet({0, 50}, {100, 50}).size(), 1u);
}

TEST_F(PhysicsWorldTest, ARotatingBodyTurnsItsNodeClockwiseForPositiveDegrees) {
    Node* n = addBox({300, 500});
    PhysicsBody* body = PhysicsBody::of(*n);
    body->setGravityEnabled(false);
    // Anticlockwise spin in Chipmunk's terms is negative rotation in the nodes'.
    cpBodySetAngularVelocity(body->raw(), 1.0);
    ticks(60);
    EXPECT_NEAR(n->rotation(), -57.2958f, 0.01f);
}

TEST_F(PhysicsWorldTest, AShapeFollowsItsNodesScale) {
    Node* n = addBox({300, 500}, {40, 40});
    PhysicsBody* body = PhysicsBody::of(*n);
    body->setGravityEnabled(false);
    const float fullMass = body->mass();
    n->setScale(0.5f);
    ticks(1);
    EXPECT_NEAR(body->mass(), fullMass / 4, 1e-4f);
    EXPECT_TRUE(nodesMet({311, 400}, {311, 600}).empty());
    EXPECT_EQ(nodesMet({309, 400}, {309, 600}).size(), 1u);
    EXPECT_EQ(body->shape(0).pointCount(), 4);
}

// The parent's turn and scale are kept from step to step: a parent turned or scaled later must still
// reach every body beneath it.
TEST_F(PhysicsWorldTest, BodiesFollowTheirParentTurnedAndScaledBetweenSteps) {
    Node* a = addBox({100, 0}, {40, 40});
    Node* b = addBox({0, 100}, {40, 40});
    for (Node* n : {a, b})
        PhysicsBody::of(*n)->setGravityEnabled(false);
    const float fullMass = PhysicsBody::of(*a)->mass();
    ticks(1);
    layer->setRotation(90); // a quarter turn clockwise takes (x, y) to (y, -x)
    ticks(1);
    for (Node* n : {a, b}) {
        const PhysicsBody* body = PhysicsBody::of(*n);
        EXPECT_NEAR(body->rotation(), 90, 1e-3f);
        const Vec2 expected{n->positionY(), -n->positionX()};
        EXPECT_NEAR(body->position().x, expected.x, 1e-2f);
        EXPECT_NEAR(body->position().y, expected.y, 1e-2f);
    }
    layer->setScale(0.5f);
    ticks(1);
    for (Node* n : {a, b})
        EXPECT_NEAR(PhysicsBody::of(*n)->mass(), fullMass / 4, 1e-4f) << "each body took the new scale";
}

TEST_F(PhysicsWorldTest, ADisabledBodyIsLeftOutUntilEnabledWhereItsNodeThenIs) {
    Node* n = addBox({300, 500});
    PhysicsBody* body = PhysicsBody::of(*n);
    body->setEnabled(false);
    ticks(30);
    EXPECT_EQ(n->position(), Vec2(300, 500)) << "not simulated";
    EXPECT_TRUE(nodesMet({0, 500}, {600, 500}).empty());
    n->setPosition({100, 900});
    body->setEnabled(true);
    EXPECT_EQ(nodesMet({0, 900}, {600, 900}).size(), 1u);
    ticks(2); // Chipmunk moves a body from its second step: positions first, then velocities
    EXPECT_LT(n->positionY(), 900);
}

struct PointCase {
    Vec2 point;
    float distance;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << "point " << c.point.x << "," << c.point.y; }

class PointQueries : public PhysicsWorldTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointQueries, GiveASignedDistanceNegativeInside) {
    Node* n = addBox({300, 500}, {40, 20});
    const PhysicsShape& shape = PhysicsBody::of(*n)->shape(0);
    EXPECT_NEAR(shape.pointQuery(GetParam().point), GetParam().distance, 1e-3f);
    EXPECT_EQ(shape.containsPoint(GetParam().point), GetParam().distance < 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointQueries,
                         ::testing::Values(PointCase{{300, 500}, -10}, PointCase{{315, 500}, -5},
                                           PointCase{{330, 500}, 10}, PointCase{{300, 515}, 5}),
                         [](const auto& info) { return std::to_string(info.index); });

// A polygon with rounded corners keeps its outline (its points, its mass, its edges), is met through
// a core that far inside, and loses only its corners; one too thin or too sharp for the rounding
// stays sharp.
TEST_F(PhysicsWorldTest, APolygonsRoundedCornersLeaveItsOutlineAndMassAndCutOnlyItsCorners) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        bool rounded;
    };
    const Case cases[] = {
        {"a square", {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, true},
        {"a long thin piece", {{-3, -10}, {3, -10}, {3, 10}, {-3, 10}}, true},
        {"a sliver", {{-1, -10}, {1, -10}, {1, 10}, {-1, 10}}, false},
        {"a needle", {{0, 0}, {40, 0}, {40, 5}}, false},
    };
    constexpr float kRadius = 1.5f;
    for (const Case& c : cases) {
        const auto sharp = PhysicsBody::createPolygon(c.outline);
        const auto round = PhysicsBody::createPolygon(c.outline, {}, {}, kRadius);
        const PhysicsShape& a = sharp->shape(0);
        const PhysicsShape& b = round->shape(0);
        ASSERT_EQ(b.pointCount(), a.pointCount()) << c.name;
        for (int i = 0; i < a.pointCount(); ++i)
            EXPECT_EQ(b.point(i), a.point(i)) << c.name << ": the outline, not the core";
        EXPECT_EQ(round->mass(), sharp->mass()) << c.name;
        EXPECT_EQ(cpPolyShapeGetRadius(b.raw()), c.rounded ? kRadius : 0) << c.name;
        if (!c.rounded) continue;
        const Vec2 corner = a.point(0);
        const Vec2 inwards = (Vec2{} - corner).normalized();
        for (int i = 0; i < cpPolyShapeGetCount(b.raw()); ++i) // the core lies inside the outline
            EXPECT_LT(a.pointQuery(chipmunk::fromCp(cpPolyShapeGetVert(b.raw(), i))), -kRadius + 1e-3f)
                << c.name;
        EXPECT_NEAR(b.pointQuery((a.point(0) + a.point(1)) * 0.5f), 0, 1e-4f) << c.name << ": an edge stays";
        EXPECT_TRUE(a.containsPoint(corner + inwards * 0.3f)) << c.name;
        EXPECT_FALSE(b.containsPoint(corner + inwards * 0.3f)) << c.name << ": the corner is cut";
    }
    // Scaled, the rounded polygon keeps its rounding over the scaled outline.
    auto scaled = PhysicsBody::createPolygon(cases[0].outline, {}, {}, kRadius);
    Node* n = addBody(scaled, {300, 500});
    n->setScale(2);
    ticks(1);
    EXPECT_EQ(scaled->shape(0).point(2), Vec2(20, 20));
    EXPECT_EQ(cpPolyShapeGetRadius(scaled->shape(0).raw()), kRadius);
    EXPECT_NEAR(scaled->shape(0).pointQuery({320, 500}), 0, 1e-3f);
}

TEST_F(PhysicsWorldTest, RemovingANodeTakesItsBodyOutAndAPausedSceneKeepsItsBodies) {
    Node* a = addBox({100, 500});
    addBox({300, 500});
    EXPECT_EQ(world->bodyCount(), 2u);
    a->removeFromParent();
    EXPECT_EQ(world->bodyCount(), 1u);

    director().pushScene(Scene::create());
    ticks(1);
    director().popScene();
    ticks(1);
    EXPECT_EQ(world->bodyCount(), 1u);
}

TEST_F(PhysicsWorldTest, ABodyOutlivingItsWorldIsLeftWithoutOne) {
    Node* n = addBox({300, 500});
    RefPtr<PhysicsBody> body(PhysicsBody::of(*n));
    RefPtr<Node> node(n);
    director().replaceScene(Scene::create());
    ticks(2); // the old scene and its world are freed
    EXPECT_EQ(body->world(), nullptr);
    EXPECT_FALSE(body->isInWorld());
    body->setEnabled(false); // harmless with no world
    body->setEnabled(true);
}

TEST_F(PhysicsWorldTest, ABodyInASceneWithoutAWorldStaysOut) {
    auto plain = Scene::create();
    director().replaceScene(plain);
    auto n = Node::create();
    auto body = PhysicsBody::createBox({10, 10});
    body->attachTo(*n);
    plain->addChild(n);
    EXPECT_EQ(body->world(), nullptr);
    ticks(1);
    EXPECT_EQ(n->position(), Vec2(0, 0));
}

TEST_F(PhysicsWorldTest, DegenerateInputIsLoggedAndSafe) {
    const Vec2 line[3] = {{0, 0}, {10, 0}, {20, 0}};
    Node* flat = addBody(PhysicsBody::createPolygon(line), {300, 500});
    EXPECT_EQ(PhysicsBody::of(*flat)->shapeCount(), 0u);
    EXPECT_GT(PhysicsBody::of(*flat)->mass(), 0) << "still simulable";
    PhysicsBody::of(*flat)->setVelocity({NAN, 0});
    world->segmentQuery({5, 5}, {5, 5}, [](PhysicsWorld&, const PhysicsSegmentHit&, void*) { return true; });
    ticks(2);
    EXPECT_TRUE(std::isfinite(flat->positionX()));
}

} // namespace

// The world integrates its bodies with functions of its own; they must move a body exactly as
// Chipmunk's own would, step after step: falling, spinning about a centre of gravity off its origin,
// pushed out of a floor, driven by a force, with gravity switched off, all under damping.
TEST(PhysicsIntegration, MovesBodiesExactlyAsChipmunksOwnIntegration) {
    struct Twin {
        RefPtr<PhysicsBody> ours;
        cpBody* theirs;
    };
    cpSpace* spaces[2] = {cpSpaceNew(), cpSpaceNew()};
    cpShape* floors[2];
    for (int i = 0; i < 2; ++i) {
        cpSpaceSetGravity(spaces[i], cpv(0, -98));
        cpSpaceSetDamping(spaces[i], 0.8);
        floors[i] = cpSpaceAddShape(
            spaces[i], cpSegmentShapeNew(cpSpaceGetStaticBody(spaces[i]), cpv(-500, 0), cpv(500, 0), 1));
    }
    const Vec2 wedge[] = {{0, 0}, {60, 0}, {0, 20}}; // its centre of gravity lies off the origin
    std::vector<Twin> twins;
    std::vector<cpShape*> copies;
    auto add = [&](RefPtr<PhysicsBody> body, cpVect at, cpVect velocity, cpFloat spin) {
        cpBody* raw = body->raw();
        cpBody* twin = cpBodyNew(cpBodyGetMass(raw), cpBodyGetMoment(raw));
        cpBodySetCenterOfGravity(twin, cpBodyGetCenterOfGravity(raw));
        if (!body->isGravityEnabled())
            cpBodySetVelocityUpdateFunc(twin, [](cpBody* b, cpVect, cpFloat damping, cpFloat dt) {
                cpBodyUpdateVelocity(b, cpvzero, damping, dt);
            });
        for (cpBody* b : {raw, twin}) {
            cpSpaceAddBody(b == raw ? spaces[0] : spaces[1], b);
            cpBodySetAngle(b, 0.3);
            cpBodySetPosition(b, at);
            cpBodySetVelocity(b, velocity);
            cpBodySetAngularVelocity(b, spin);
        }
        for (std::size_t s = 0; s < body->shapeCount(); ++s) {
            cpShape* shape = body->shape(s).raw();
            std::vector<cpVect> corners(static_cast<std::size_t>(cpPolyShapeGetCount(shape)));
            for (std::size_t k = 0; k < corners.size(); ++k)
                corners[k] = cpPolyShapeGetVert(shape, static_cast<int>(k));
            cpSpaceAddShape(spaces[0], shape);
            cpShape* copy =
                cpSpaceAddShape(spaces[1], cpPolyShapeNew(twin, static_cast<int>(corners.size()),
                                                          corners.data(), cpTransformIdentity, 0));
            cpShapeSetFriction(copy, cpShapeGetFriction(shape));
            cpShapeSetElasticity(copy, cpShapeGetElasticity(shape));
            copies.push_back(copy);
        }
        twins.push_back({body, twin});
    };
    add(PhysicsBody::createBox({40, 40}), cpv(0, 30), cpv(0, -50), 0);    // lands in the floor
    add(PhysicsBody::createPolygon(wedge), cpv(200, 300), cpv(10, 5), 4); // spins off-centre
    auto drifter = PhysicsBody::createBox({10, 30});
    drifter->setGravityEnabled(false);
    add(drifter, cpv(-200, 200), cpv(3, 0), -1);
    for (int step = 0; step < 120; ++step) {
        for (const Twin& t : twins) // a push on one corner: force and torque
            cpBodyApplyForceAtWorldPoint(t.ours->raw(), cpv(20, 15),
                                         cpBodyLocalToWorld(t.ours->raw(), cpv(5, 5)));
        for (const Twin& t : twins)
            cpBodyApplyForceAtWorldPoint(t.theirs, cpv(20, 15), cpBodyLocalToWorld(t.theirs, cpv(5, 5)));
        cpSpaceStep(spaces[0], 1.0 / 60);
        cpSpaceStep(spaces[1], 1.0 / 60);
        for (std::size_t i = 0; i < twins.size(); ++i) {
            const cpBody* a = twins[i].ours->raw();
            const cpBody* b = twins[i].theirs;
            const cpTransform ta = a->transform, tb = b->transform;
            const cpFloat got[] = {cpBodyGetPosition(a).x,
                                   cpBodyGetPosition(a).y,
                                   cpBodyGetVelocity(a).x,
                                   cpBodyGetVelocity(a).y,
                                   cpBodyGetAngle(a),
                                   cpBodyGetAngularVelocity(a),
                                   ta.a,
                                   ta.b,
                                   ta.c,
                                   ta.d,
                                   ta.tx,
                                   ta.ty};
            const cpFloat want[] = {cpBodyGetPosition(b).x,
                                    cpBodyGetPosition(b).y,
                                    cpBodyGetVelocity(b).x,
                                    cpBodyGetVelocity(b).y,
                                    cpBodyGetAngle(b),
                                    cpBodyGetAngularVelocity(b),
                                    tb.a,
                                    tb.b,
                                    tb.c,
                                    tb.d,
                                    tb.tx,
                                    tb.ty};
            for (std::size_t k = 0; k < std::size(got); ++k)
                ASSERT_EQ(got[k], want[k]) << "body " << i << ", value " << k << ", step " << step;
        }
    }
    EXPECT_LT(cpBodyGetPosition(twins[0].theirs).y, 40) << "the box came to the floor";
    for (const Twin& t : twins) {
        for (std::size_t s = 0; s < t.ours->shapeCount(); ++s)
            cpSpaceRemoveShape(spaces[0], t.ours->shape(s).raw());
        cpSpaceRemoveBody(spaces[0], t.ours->raw());
    }
    for (cpShape* copy : copies) {
        cpSpaceRemoveShape(spaces[1], copy);
        cpShapeFree(copy);
    }
    for (const Twin& t : twins) {
        cpSpaceRemoveBody(spaces[1], t.theirs);
        cpBodyFree(t.theirs);
    }
    for (int i = 0; i < 2; ++i) {
        cpSpaceRemoveShape(spaces[i], floors[i]);
        cpShapeFree(floors[i]);
        cpSpaceFree(spaces[i]);
    }
}
