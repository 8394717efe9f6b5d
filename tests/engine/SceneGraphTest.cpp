// The scene graph: transforms and bounding boxes, drawing order, removal while a walk is under way,
// opacity cascading, and what each node kind submits to the renderer.
#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/ClippedSprite.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "support/CapturingRenderer.h"

#include <vector>

namespace {

using namespace kit;

// A node that records what it draws, to see the drawing order.
class Probe : public Node {
public:
    // The probe only borrows the log, so the vector has to outlive every node that writes to it.
    // The drawing-order test declares the log before its nodes for this reason.
    explicit Probe(std::vector<int>* log, int id) : log_(log), id_(id) {}
    void draw(const DrawContext&) override { log_->push_back(id_); }

private:
    std::vector<int>* log_;
    int id_;
};

// Adds nothing to EngineTest, whose engine(), runScene() and ticks() the tests below rely on; it
// gives them a suite name of their own.
class SceneGraphTest : public EngineTest {};

// One placement of a 40 x 20 node at (100, 200), with the box it should fill in its parent's
// space. Rotation is in degrees, clockwise.
struct BoxCase {
    const char* name;
    Vec2 anchor;
    float rotation, scaleX, scaleY;
    Rect expected;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in its
// reports, where it would otherwise dump the struct's raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// The fixture already is a test class, so only the parameter interface is mixed in; TestWithParam
// would bring a second Test base.
class BoundingBox : public SceneGraphTest, public ::testing::WithParamInterface<BoxCase> {};

// The anchor is the point of the content that lands on the position, and scale and rotation turn
// about it. With the anchor at the centre, the left edge is 100 - 0.5 x 40 = 80 and the lower edge
// 200 - 0.5 x 20 = 190.
TEST_P(BoundingBox, IsTheTransformedContentInTheParentsSpace) {
    const BoxCase& c = GetParam();
    auto n = Node::create();
    n->setContentSize({40, 20});
    n->setPosition({100, 200});
    n->setAnchorPoint(c.anchor);
    n->setRotation(c.rotation);
    n->setScale(c.scaleX, c.scaleY);
    const Rect b = n->boundingBox();
    EXPECT_NEAR(b.minX(), c.expected.minX(), 1e-3f) << c.name;
    EXPECT_NEAR(b.minY(), c.expected.minY(), 1e-3f) << c.name;
    EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3f) << c.name;
    EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3f) << c.name;
}

// For the eighth turn the content is scaled to 80 x 40, and at 45 degrees each half extent is (40
// + 20) x 0.7071 = 42.4264, on both axes. The tests are named by index because GoogleTest does not
// accept the spaces and commas of the case names in a test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(BoxCase{"plain", {0, 0}, 0, 1, 1, Rect(100, 200, 40, 20)},
                      BoxCase{"centred", {0.5f, 0.5f}, 0, 1, 1, Rect(80, 190, 40, 20)},
                      BoxCase{"scaled about the centre", {0.5f, 0.5f}, 0, 2, 0.5f, Rect(60, 195, 80, 10)},
                      BoxCase{"quarter turn", {0.5f, 0.5f}, 90, 1, 1, Rect(90, 180, 20, 40)},
                      // Clockwise about the lower-left corner: the box hangs below the position.
                      BoxCase{"quarter turn about the corner", {0, 0}, 90, 1, 1, Rect(100, 160, 20, 40)},
                      BoxCase{"eighth turn, scaled",
                              {0.5f, 0.5f},
                              45,
                              2,
                              2,
                              Rect(100 - 42.4264f, 200 - 42.4264f, 84.8528f, 84.8528f)}),
    [](const auto& info) { return std::to_string(info.index); });

// What a sprite submits is its content's corners under its world transform, to the bit: quarter
// turns of either sign are exact, and the corners are the same values as the transform applied to
// each (the pictures on screen depend on them).
TEST_F(SceneGraphTest, SpriteCornersAreItsWorldTransformAppliedToTheContent) {
    auto capture = std::make_unique<test::CapturingRenderer>();
    // The engine takes ownership of the renderer in the next step, so this plain pointer is taken
    // before the move. It may be used only while that renderer stays installed.
    test::CapturingRenderer* drawn = capture.get();
    engine().setRenderer(std::move(capture));
    Layer* layer = runScene();
    auto parent = Node::create();
    // Fractional positions, an odd angle and an uneven scale make every term of the world
    // transform matter, so a corner computed by a slightly different formula would show up as a
    // differing bit.
    parent->setPosition({300.5f, 411.25f});
    parent->setRotation(33.3f);
    parent->setScale(1.3f, 0.7f);
    layer->addChild(parent);
    auto sprite =
        Sprite::createWithTexture(Texture::fromPixels({12, 7}, std::vector<std::uint8_t>(12 * 7 * 4, 255)));
    sprite->setPosition({17.125f, -3.5f});
    parent->addChild(sprite);
    const struct {
        // 2 can serve as the marker because no sine or cosine reaches it. The angle is clockwise,
        // so -270 expects the same values as 90.
        float rotation, cos, sin; // the exact turn expected for quarter turns; 2 = not one
    } turns[] = {{90, 0, 1},   {-270, 0, 1}, {180, -1, 0},  {-180, -1, 0},   {270, 0, -1},
                 {-90, 0, -1}, {0, 1, 0},    {12.5f, 2, 2}, {-200.75f, 2, 2}};
    for (const auto& turn : turns) {
        sprite->setRotation(turn.rotation);
        if (turn.cos != 2) {
            // A point maps to (a x + c y, b x + d y) before the move, so a clockwise turn has b =
            // -sin and c = sin. Where the sine is 0, b is compared with -0, which counts as equal
            // to 0.
            const Affine& m = sprite->nodeToParentTransform();
            EXPECT_EQ(m.a, turn.cos) << turn.rotation;
            EXPECT_EQ(m.b, -turn.sin) << turn.rotation;
            EXPECT_EQ(m.c, turn.sin) << turn.rotation;
            EXPECT_EQ(m.d, turn.cos) << turn.rotation;
        }
        // The frame has to be drawn after the rotation is set, since the captured vertices are
        // those of the drawing and not of the node's present state.
        ticks(1);
        const std::vector<Vertex> v = drawn->vertices();
        ASSERT_EQ(v.size(), 4u) << turn.rotation;
        const Affine world = sprite->nodeToWorldTransform();
        // Counter-clockwise from the lower left, the order in which the sprite's four vertices are
        // expected; they are matched by index.
        const Vec2 corners[4] = {{0, 0}, {12, 0}, {12, 7}, {0, 7}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 expected = world.apply(corners[i]);
            // Exact equality on purpose: a tolerance would let through a corner computed by
            // another route that rounds differently.
            EXPECT_EQ(v[i].x, expected.x) << turn.rotation << " corner " << i;
            EXPECT_EQ(v[i].y, expected.y) << turn.rotation << " corner " << i;
        }
    }
}

TEST_F(SceneGraphTest, ClockwiseRotationAndSpaceConversionRoundTrip) {
    auto parent = Node::create();
    parent->setPosition({300, 400});
    parent->setRotation(90);
    auto child = Node::create();
    child->setPosition({10, 0});
    parent->addChild(child);
    // Turning clockwise by a quarter takes +x to -y.
    const Vec2 w = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(w.x, 300, 1e-4f);
    EXPECT_NEAR(w.y, 390, 1e-4f);
    // The child's origin in world space, taken back into the parent's space, is the child's own
    // position again.
    const Vec2 back = parent->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 10, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);
}

// World transforms are kept between frames: each change of a node or of any ancestor must still
// reach what is drawn in the next frame.
TEST_F(SceneGraphTest, ASpriteIsDrawnWhereItAndEveryAncestorNowAre) {
    auto capture = std::make_unique<test::CapturingRenderer>();
    test::CapturingRenderer* drawn = capture.get();
    engine().setRenderer(std::move(capture));
    Layer* layer = runScene();
    auto middle = Node::create();
    layer->addChild(middle);
    auto sprite =
        Sprite::createWithTexture(Texture::fromPixels({10, 10}, std::vector<std::uint8_t>(400, 255)));
    sprite->setPosition({100, 100});
    middle->addChild(sprite);
    // Draws one frame and answers its first vertex, the sprite's lower-left corner. An empty
    // capture gives (-1, -1), which no expectation below uses, so a sprite that was not drawn
    // fails its check instead of reading past the end.
    auto lowerLeft = [&] {
        ticks(1);
        const std::vector<Vertex> v = drawn->vertices();
        return v.empty() ? Vec2{-1, -1} : Vec2{v[0].x, v[0].y};
    };
    // The 10 x 10 sprite is centred on (100, 100), so its corner lies 5 to the left and 5 below.
    EXPECT_EQ(lowerLeft(), (Vec2{95, 95}));
    EXPECT_EQ(lowerLeft(), (Vec2{95, 95})) << "a frame with nothing changed";
    layer->setPosition({10, 0});
    EXPECT_EQ(lowerLeft(), (Vec2{105, 95})) << "the grandparent moved";
    middle->setScale(2);
    // The sprite's corner doubles to (190, 190) in the layer's space, and the layer's move adds 10
    // to x.
    EXPECT_EQ(lowerLeft(), (Vec2{200, 190})) << "the parent scaled";
    sprite->setPosition({50, 50});
    EXPECT_EQ(lowerLeft(), (Vec2{100, 90})) << "the sprite moved";
    // Back to scale 1 so that only the turn is at work: the corner (45, 45) goes to (45, -45), and
    // the layer's 10 makes it (55, -45).
    middle->setScale(1);
    middle->setRotation(90);
    // A quarter turn clockwise takes (x, y) to (y, -x), exactly.
    EXPECT_EQ(lowerLeft(), (Vec2{55, -45})) << "the parent turned";
    const Affine& turn = middle->nodeToParentTransform();
    EXPECT_EQ(turn.a, 0.0f);
    EXPECT_EQ(turn.d, 0.0f);
}

TEST_F(SceneGraphTest, DrawsByZThenByOrderOfAddingWithNegativeZBeneathTheParent) {
    std::vector<int> log;
    auto root = makeRef<Probe>(&log, 0);
    root->addChild(makeRef<Probe>(&log, 1), 2);
    root->addChild(makeRef<Probe>(&log, 2), 0);
    root->addChild(makeRef<Probe>(&log, 3), 2); // ties with 1: added later, drawn later
    root->addChild(makeRef<Probe>(&log, 4), -1);
    auto moved = makeRef<Probe>(&log, 5);
    root->addChild(moved, 0);
    // Added last at level 0, it would otherwise be drawn right after 2. Raising it afterwards must
    // sort it again, past the two at level 2.
    moved->setLocalZOrder(3);
    // The walk is started by hand with no scene running, so the log holds this one pass alone: the
    // negative child, the root itself, then the rest in rising order.
    root->visit(engine().renderer(), Affine::identity(), 255);
    EXPECT_EQ(log, (std::vector<int>{4, 0, 2, 1, 3, 5}));
    EXPECT_EQ(root->children().back(), moved.get());
}

TEST_F(SceneGraphTest, ACallbackMayRemoveASiblingOrItselfWhileTheOthersRun) {
    Layer* layer = runScene();
    std::vector<Node*> nodes;
    int later = 0;
    for (int i = 0; i < 4; ++i) {
        auto n = Node::create();
        layer->addChild(n);
        // Plain pointers, with the layer holding the nodes. The first two are not touched again
        // once the tick that removes them is over.
        nodes.push_back(n.get());
    }
    nodes[0]->runAction(CallFunc::create([&] {
        // The first node takes out a sibling whose action is still due in this tick, then itself
        // while its own action is running. The sibling's action must not fire, so only the third
        // node counts.
        nodes[1]->removeFromParent();
        nodes[0]->removeFromParent();
    }));
    nodes[1]->runAction(CallFunc::create([&] { ++later; }));
    nodes[2]->runAction(CallFunc::create([&] { ++later; }));
    // Walking the copy of the children while removing is safe, and the removed nodes stay valid
    // until the tick ends.
    ticks(1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(layer->childCount(), 2u);
    for (Node* c : layer->children())
        c->removeFromParent();
    EXPECT_EQ(layer->childCount(), 0u);
    // The layer has already let go of this node, and the plain pointer is good only because
    // removed nodes are kept until a tick ends. The check therefore has to come before the next
    // tick.
    EXPECT_EQ(nodes[3]->parent(), nullptr);
    ticks(1);
}

TEST_F(SceneGraphTest, RemovalLeavesTheStageAndCancelsSchedulesAndActions) {
    Layer* layer = runScene();
    auto n = Node::create();
    auto child = Node::create();
    n->addChild(child);
    layer->addChild(n);
    int calls = 0;
    // An interval of 0 calls back on every tick. Together with the repeating action below, which
    // fires once a tick, the first tick makes two calls.
    child->schedule([&](float) { ++calls; }, 0, "tick");
    child->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    EXPECT_TRUE(child->isRunning());
    ticks(1);
    EXPECT_EQ(calls, 2);
    // The child is not removed itself; it leaves the stage with its parent, and its schedule and
    // action must go all the same.
    n->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    ticks(5);
    EXPECT_EQ(calls, 2);
    // An unchanged count could also mean that the work is merely paused. These two checks tell
    // that it is gone, unlike after a reparent.
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
}

TEST_F(SceneGraphTest, ReparentingKeepsActionsAndFollowsTheNewParentOnAndOffTheStage) {
    Layer* layer = runScene();
    auto glass = Node::create();
    layer->addChild(glass);
    auto contents = Node::create();
    layer->addChild(contents);
    int calls = 0;
    contents->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    // A move between two parents on the stage: the running action carries on, and the layer is
    // left with the glass as its only child.
    contents->reparent(glass.get(), 2);
    ticks(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(contents->parent(), glass.get());
    EXPECT_EQ(layer->childCount(), 1u);
    // Never added to the running scene, so whatever is moved under it leaves the stage too.
    auto offStage = Node::create();
    contents->reparent(offStage.get());
    EXPECT_FALSE(contents->isRunning());
    ticks(1);
    EXPECT_EQ(calls, 1); // paused off the stage, not cancelled
    // Back on the stage the same action resumes without being started again, which brings the
    // count to 2.
    contents->reparent(layer);
    ticks(1);
    EXPECT_EQ(calls, 2);
}

// A programmer's mistake in adding a child is one assertion; where the handler returns (a test's,
// a release build's), the add is refused and nothing is touched, a null child included.
TEST_F(SceneGraphTest, AChildThatCannotBeAddedAssertsOnceAndChangesNothing) {
    auto parent = Node::create();
    auto adopted = Node::create();
    auto elsewhere = Node::create();
    elsewhere->addChild(adopted);
    struct Case {
        const char* name;
        Node* child;
    };
    const Case cases[] = {
        {"no child", nullptr}, {"a child of another", adopted.get()}, {"itself", parent.get()}};
    int failures = 0;
    // The handler counts and returns, so addChild goes on past its assertion and has to refuse the
    // child by itself.
    setAssertHandler([&](const char*, const char*, int) { ++failures; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures = 0;
        parent->addChild(c.child);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(parent->childCount(), 0u);
    }
    // The handler refers to a local of this test, so it has to be taken out before the test ends.
    setAssertHandler({});
    EXPECT_EQ(adopted->parent(), elsewhere.get());
}

TEST_F(SceneGraphTest, OpacityCascadesAndTagsDefaultToNone) {
    auto a = Node::create();
    auto b = Node::create();
    auto c = Sprite::create();
    a->addChild(b);
    b->addChild(c, 0, 7);
    a->setOpacity(128);
    b->setOpacity(128);
    // 128 x 128 / 255 is 64.25, shown as 64; the sprite's own opacity is left at its full default.
    EXPECT_EQ(c->displayedOpacity(), 64);
    EXPECT_EQ(a->tag(), kNoTag);
    EXPECT_EQ(b->childByTag(7), c.get());
    EXPECT_EQ(b->childByTag(8), nullptr);
    b->setVisible(false);
    // isVisible answers the node's own flag, while isShown also asks its ancestors, so hiding the
    // parent changes only the second.
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->isShown());
}

TEST_F(SceneGraphTest, NodeKindsSubmitTheirGeometry) {
    // The cast is valid only while the fixture's engine draws with a NullRenderer; this test must
    // not install another one first.
    auto& null = static_cast<NullRenderer&>(engine().renderer());
    Layer* layer = runScene();
    auto tex = Texture::fromPixels({100, 50}, {});
    layer->addChild(Sprite::createWithTexture(tex)); // 2 triangles
    auto draw = DrawNode::create();
    const Vec2 pentagon[5] = {{0, 0}, {10, 0}, {12, 8}, {5, 12}, {-2, 8}};
    draw->drawPolygon(pentagon, {1, 0, 0, 1}, 1, {0, 0, 0, 1}); // 3 fill + 5 x 2 border
    layer->addChild(draw);
    auto piece = ClippedSprite::create(SpriteFrame::fromTexture(tex), {{0, 0}, {100, 0}, {50, 50}}); // 1
    layer->addChild(piece);
    auto bar = ProgressTimer::create(Sprite::createWithTexture(tex));
    bar->setPercentage(50);
    layer->addChild(bar);                                             // 2
    auto clip = ClippingNode::create(Sprite::createWithTexture(tex)); // stencil 2 + content 2
    clip->addChild(Sprite::createWithTexture(tex));
    layer->addChild(clip);
    auto hidden = Sprite::createWithTexture(tex);
    hidden->setVisible(false);
    layer->addChild(hidden);
    engine().render();
    // In the order of adding: sprite 2, polygon 3 + 10, clipped piece 1, bar 2, clipping node 2 +
    // 2, which makes 22. The hidden sprite adds nothing.
    EXPECT_EQ(null.lastFrame().triangles, 2u + 13u + 1u + 2u + 4u);
    EXPECT_EQ(null.lastFrame().clips, 1u);
}

TEST_F(SceneGraphTest, AClippedSpriteMapsItsPolygonOntoThePicture) {
    auto tex = Texture::fromPixels({200, 100}, {});
    // The frame is the right half of a 200-wide texture, so u runs from 100 / 200 = 0.5 to 1,
    // while v runs downwards and is 1 at the lower edge.
    auto piece =
        ClippedSprite::create(SpriteFrame{tex, Rect(100, 0, 100, 100)}, {{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(piece->texCoordAt({0, 0}), Vec2(0.5f, 1.0f));     // lower-left of the frame
    EXPECT_EQ(piece->texCoordAt({100, 100}), Vec2(1.0f, 0.0f)); // upper-right
    // The polygon is the triangle below the diagonal, so hits go by the outline: (10, 90) lies
    // inside the frame's rectangle and still misses.
    EXPECT_TRUE(piece->containsPoint({90, 10}));
    EXPECT_FALSE(piece->containsPoint({10, 90}));
    piece->setFlippedX(true);
    // Flipping swaps the two ends of u within the frame and leaves v alone.
    EXPECT_EQ(piece->texCoordAt({0, 0}), Vec2(1.0f, 1.0f));
}

// A clipped sprite keeps its outlines and their texture coordinates between frames: after each
// change it must draw exactly what a sprite made in that state draws.
TEST_F(SceneGraphTest, AClippedSpriteDrawsItsChangesLikeAFreshOne) {
    const auto sheet = Texture::fromPixels({200, 100}, {});
    struct State {
        SpriteFrame frame;
        std::vector<Vec2> polygon;
        std::vector<ClippedSprite::EdgeStop> stops;
        bool flipped = false;
        std::uint8_t opacity = 200; // the drawing's, not the sprite's
    };
    const State start{SpriteFrame{sheet, Rect(0, 0, 100, 100)},
                      {{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                      {{-1, {10, 20, 30, 0}}, {0, {10, 20, 30, 255}}, {4, {40, 50, 60, 255}}}};
    // Flattens a drawing into one list of numbers so that two can be compared whole: six values
    // for each vertex, then the batch's indices, then -1, which no index can be, to keep the
    // batches apart. Of the colour only red and alpha are compared.
    auto drawn = [](ClippedSprite& sprite, const State& s) {
        test::CapturingRenderer renderer;
        sprite.draw(DrawContext{renderer, Affine::identity(), s.opacity});
        std::vector<float> out;
        for (const test::CapturingRenderer::Batch& b : renderer.batches) {
            for (const Vertex& v : b.vertices)
                out.insert(out.end(), {v.x, v.y, v.u, v.v, float(v.color.r), float(v.color.a)});
            out.insert(out.end(), b.indices.begin(), b.indices.end());
            out.push_back(-1);
        }
        return out;
    };
    auto make = [](const State& s) {
        auto sprite = ClippedSprite::create(s.frame, s.polygon);
        sprite->setEdgeProfile(s.stops);
        sprite->setFlippedX(s.flipped);
        return sprite;
    };
    // Each change made to the state and told to the sprite by its own setter alone.
    struct Change {
        const char* name;
        // Plain function pointers will do because none of the lambdas below captures anything.
        void (*apply)(State&);
        void (*tell)(ClippedSprite&, const State&);
    };
    const Change changes[] = {
        {"a new outline",
         [](State& s) {
             s.polygon = {{0, 0}, {60, 0}, {80, 50}, {30, 70}, {0, 40}};
         },
         [](ClippedSprite& c, const State& s) { c.setPolygon(s.polygon); }},
        {"new stops",
         [](State& s) {
             s.stops = {{0, {1, 2, 3, 255}}, {2, {4, 5, 6, 255}}};
         },
         [](ClippedSprite& c, const State& s) { c.setEdgeProfile(s.stops); }},
        {"recoloured stops",
         [](State& s) {
             // The stops keep their number and places and change only in colour, so a sprite that
             // renews its kept edges only when their shape changes would fail here.
             for (ClippedSprite::EdgeStop& stop : s.stops)
                 stop.color.r = 90;
         },
         [](ClippedSprite& c, const State& s) { c.setEdgeProfile(s.stops); }},
        {"another opacity", [](State& s) { s.opacity = 120; }, [](ClippedSprite&, const State&) {}},
        {"no stops", [](State& s) { s.stops.clear(); },
         [](ClippedSprite& c, const State& s) { c.setEdgeProfile(s.stops); }},
        {"another frame", [](State& s) { s.frame.rect = Rect(100, 0, 100, 100); },
         [](ClippedSprite& c, const State& s) { c.setSpriteFrame(s.frame); }},
        {"flipped", [](State& s) { s.flipped = true; },
         [](ClippedSprite& c, const State& s) { c.setFlippedX(s.flipped); }},
    };
    for (const Change& change : changes) {
        auto sprite = make(start);
        // This first drawing fills what the sprite keeps. Without it the next one would build
        // everything anew and could not reveal a value left over from before the change.
        drawn(*sprite, start);
        // Each change works on its own copy of the start, so the cases do not build on one
        // another.
        State changed = start;
        change.apply(changed);
        change.tell(*sprite, changed);
        EXPECT_EQ(drawn(*sprite, changed), drawn(*make(changed), changed)) << change.name;
    }
}

// A mesh in a node's own space: made into vertices by default, only counted by the null renderer,
// which must count what the default would have drawn.
TEST_F(SceneGraphTest, AMeshIsDrawnThroughItsWorldTransformAndCountedAsDrawn) {
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vec2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::uint16_t fan[] = {0, 1, 2, 0, 2, 3};
    const Color4B colors[] = {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}};
    // The point (10, 0) lands on (100, 70) and (0, 10) on (80, 50), so swapped axes or a wrong
    // sign would be seen.
    const Affine world{0, 2, -2, 0, 100, 50}; // a quarter turn, twice the size, moved
    struct Case {
        const char* name;
        LocalMesh mesh;
        // Red alone tells the three colours apart, and its count is also the number of vertices
        // expected.
        std::vector<std::uint8_t> reds; // the vertices' colours, nothing drawn when empty
    };
    // Vertex i takes colour i / run, held at the last one: in runs of 3 the four points use 0, 0,
    // 0, 1, and with two colours in runs of 1 they use 0, 1, 1, 1. Texture coordinates may be left
    // out altogether, but two for four points refuse the whole mesh.
    const Case cases[] = {
        {"one colour", {square, uv, {colors, 1}, 4, fan}, {10, 10, 10, 10}},
        {"runs of two", {square, uv, colors, 2, fan}, {10, 10, 20, 20}},
        {"runs past the points", {square, {}, colors, 3, fan}, {10, 10, 10, 20}},
        {"the last colour goes on", {square, {}, {colors, 2}, 1, fan}, {10, 20, 20, 20}},
        {"no colour", {square, uv, {}, 4, fan}, {}},
        {"no run", {square, uv, colors, 0, fan}, {}},
        {"too few texture coordinates", {square, {uv, 2}, colors, 4, fan}, {}},
        {"no triangles", {square, uv, colors, 4, {}}, {}},
    };
    for (const Case& c : cases) {
        test::CapturingRenderer capturing;
        capturing.drawMesh(nullptr, Blend::Alpha, world, c.mesh);
        const std::vector<Vertex> got = capturing.vertices();
        ASSERT_EQ(got.size(), c.reds.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].color.r, c.reds[i]) << c.name << ", vertex " << i;
            EXPECT_EQ(Vec2(got[i].x, got[i].y), world.apply(square[i])) << c.name << ", vertex " << i;
            // A mesh without texture coordinates gives its vertices (0, 0).
            EXPECT_EQ(Vec2(got[i].u, got[i].v), c.mesh.uv.empty() ? Vec2{} : uv[i]) << c.name;
        }
        NullRenderer null;
        // The counts belong to a frame, so the mesh is drawn between its beginning and end, and
        // lastFrame() is read only afterwards.
        null.beginFrame({});
        null.drawMesh(nullptr, Blend::Alpha, world, c.mesh);
        null.endFrame();
        EXPECT_EQ(null.lastFrame().vertices, got.size()) << c.name;
        EXPECT_EQ(null.lastFrame().triangles, got.empty() ? 0u : 2u) << c.name;
        EXPECT_EQ(null.lastFrame().drawCalls, got.empty() ? 0u : 1u) << c.name;
    }
}

TEST_F(SceneGraphTest, AClippedSpritesBoxIsWhatItShows) {
    auto tex = Texture::fromPixels({200, 100}, {});
    // The upper-right quarter of a 200 x 100 picture, centred at (300, 400).
    auto piece =
        ClippedSprite::create(SpriteFrame::fromTexture(tex), {{100, 50}, {200, 50}, {200, 100}, {100, 100}});
    // The position holds the centre of the whole picture, not of the piece, so the quarter's
    // lower-left corner is what lands on (300, 400).
    piece->setPosition({300, 400});
    EXPECT_EQ(piece->boundingBox(), Rect(300, 400, 100, 50));
    piece->setScale(0.5f);
    EXPECT_EQ(piece->boundingBox(), Rect(300, 400, 50, 25));
    piece->setScale(1);
    piece->setRotation(90); // clockwise: the quarter now lies below and to the right of the centre
    // Seen from the centre the quarter spans 0 to 100 across and 0 to 50 up. The turn takes (x, y)
    // to (y, -x), giving 0 to 50 across and -100 to 0 up.
    const Rect turned = piece->boundingBox();
    EXPECT_NEAR(turned.minX(), 300, 1e-3f);
    EXPECT_NEAR(turned.maxX(), 350, 1e-3f);
    EXPECT_NEAR(turned.minY(), 300, 1e-3f);
    EXPECT_NEAR(turned.maxY(), 400, 1e-3f);
    piece->setPolygon({});
    EXPECT_EQ(piece->boundingBox().size, Size(0, 0)) << "nothing shown, nothing to touch";
}

TEST_F(SceneGraphTest, ABarShowsItsShareFromTheMidpoint) {
    auto bar = ProgressTimer::create(Sprite::createWithTexture(Texture::fromPixels({200, 20}, {})));
    bar->setMidpoint({0, 0});
    // Only the width follows the percentage; with a rate of 0 the height stays full.
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    EXPECT_EQ(bar->shownFraction(), Rect(0, 0, 0.25f, 1));
    bar->setMidpoint({0.5f, 0.5f});
    bar->setPercentage(50);
    // The half shown is spread about the midpoint: it starts at 0.5 - 0.5 x 0.5 = 0.25 and is 0.5
    // wide.
    EXPECT_EQ(bar->shownFraction(), Rect(0.25f, 0, 0.5f, 1));
    bar->setPercentage(150);
    EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(SceneGraphTest, ALabelIsSizedByItsTextOrItsBox) {
    auto l = Label::create("9999", "fonts/KGRedHands.ttf", 30);
    EXPECT_EQ(l->contentSize(), Size(66, 36)); // 0.55 x 30 per character, 1.2 x 30 per line
    l->setText("12\n345");
    // The longest line sets the width: 3 x 16.5 = 49.5, which becomes 50, and two lines of 36 make
    // 72.
    EXPECT_EQ(l->contentSize(), Size(50, 72));
    auto boxed = Label::create("Sorry", "fonts/KGRedHands.ttf", 40, {475, 200}, TextAlignH::Center,
                               TextAlignV::Center);
    // A given box replaces the measured size, however short the text.
    EXPECT_EQ(boxed->contentSize(), Size(475, 200));
    EXPECT_EQ(boxed->anchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SceneGraphTest, AMotionStreakFollowsItsPositionAndFades) {
    Layer* layer = runScene();
    auto trail = MotionStreak::create(0.5f, 1, 15, Color3B::white(), "");
    layer->addChild(trail);
    trail->setPosition({10, 10});
    ticks(1);
    trail->setPosition({200, 10});
    ticks(1);
    trail->setPosition({200.5f, 10}); // below the minimum segment
    ticks(1);
    // The points at 10 and 200 are kept, while the last move of 0.5 is shorter than the minimum
    // segment of 1 and adds none.
    EXPECT_EQ(trail->pointCount(), 2u);
    // Long enough for the older point to fade out at the streak's half-second fade.
    ticks(30);
    EXPECT_EQ(trail->pointCount(), 1u); // the head point is kept
}

} // namespace
