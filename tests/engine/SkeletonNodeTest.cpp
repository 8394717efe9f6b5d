// The skeleton node on a running scene: loading by resource path, ticking with the engine,
// what it submits for drawing, and its box in the parent's space.
#include "SkeletonFixture.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "support/CapturingRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace kit;
using kit::test::CapturingRenderer;

namespace {

class SkeletonNodeTest : public ::testing::Test {
protected:
    SkeletonNodeTest() {
        root_ = std::filesystem::temp_directory_path() /
                ("tumbrelo-skeleton-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(root_ / "spine");
        std::ofstream(root_ / "spine/test.json") << skeleton_fixture::kJson;
        std::ofstream(root_ / "spine/test.atlas") << skeleton_fixture::kAtlas;
        EngineConfig config;
        config.resourceRoot = root_.string();
        auto renderer = std::make_unique<CapturingRenderer>();
        renderer_ = renderer.get();
        config.renderer = std::move(renderer);
        engine_ = std::make_unique<Engine>(std::move(config));
        scene_ = Scene::create();
        engine_->director().runWithScene(scene_);
    }
    ~SkeletonNodeTest() override {
        scene_.reset();
        engine_.reset();
        std::filesystem::remove_all(root_);
    }

    SkeletonNode* add(std::string_view json = "spine/test.json",
                      std::string_view atlas = "spine/test.atlas") {
        auto node = SkeletonNode::create(json, atlas);
        scene_->addChild(node);
        return node.get();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            engine_->tick(1.0 / 60);
    }

    std::filesystem::path root_;
    CapturingRenderer* renderer_ = nullptr;
    std::unique_ptr<Engine> engine_;
    RefPtr<Scene> scene_;
};

void expectRectNear(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.minX(), want.minX(), 1e-3);
    EXPECT_NEAR(r.minY(), want.minY(), 1e-3);
    EXPECT_NEAR(r.maxX(), want.maxX(), 1e-3);
    EXPECT_NEAR(r.maxY(), want.maxY(), 1e-3);
}

TEST_F(SkeletonNodeTest, BoxIsThePoseInTheParentsSpace) {
    SkeletonNode* node = add();
    ASSERT_FALSE(node->data().empty());
    EXPECT_EQ(node->skeletonPath(), "spine/test.json");
    node->setAnchorPoint({0.5f, 0}); // no content size: the anchor moves nothing
    node->setPosition(100, 50);
    node->setScale(2);
    // Setup pose box (-20, -10)-(20, 25), doubled and moved.
    expectRectNear(node->boundingBox(), Rect(60, 30, 80, 70));

    // A node turns clockwise: 90° takes the skeleton's up to the parent's right.
    node->setScale(1);
    node->setPosition(0, 0);
    node->setRotation(90);
    expectRectNear(node->boundingBox(), Rect(-10, -20, 35, 40));
}

// The fixture's body picture with a hit area on a turned arm: a skeleton whose pictures reach
// further than what it should answer to. "hide" takes the hit area away.
constexpr const char* kHitAreaJson = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 90}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "hit", "bone": "arm", "attachment": "hit"}],
  "skins": {"default": {
    "body": {"body": {"width": 40, "height": 20}},
    "hit": {"hit": {"type": "boundingbox", "vertexCount": 3, "vertices": [0, -5, 30, -5, 0, 5]},
            "weighted": {"type": "boundingbox", "vertexCount": 3, "vertices": [3, 0, 1, 2, 0.5, 1, 3, 1, 0.5]}}
  }},
  "animations": {"hide": {"slots": {"hit": {"attachment": [{"time": 0, "name": null}]}}}}
})";

TEST_F(SkeletonNodeTest, HitAreasAreWhatTheBoxHoldsAndAreNeverDrawn) {
    std::ofstream(root_ / "spine/hit.json") << kHitAreaJson;
    SkeletonNode* node = add("spine/hit.json");
    ASSERT_FALSE(node->data().empty());
    // Weighted vertices are beyond what is read: that attachment alone is left out.
    EXPECT_EQ(node->data().slots()[1].findAttachment("weighted"), -1);
    node->setPosition(100, 50);
    // The arm turns the triangle's bone-space (0..30, -5..5) into x 5..15, y 0..30 about the
    // skeleton's origin; the picture keeps its own box.
    expectRectNear(node->boundingBox(), Rect(105, 50, 10, 30));
    expectRectNear(node->poseBounds(), Rect(-20, -10, 40, 20));
    EXPECT_TRUE(node->boundingBox().containsPoint({110, 75}));
    EXPECT_FALSE(node->boundingBox().containsPoint({85, 45})); // on the picture, off the hit area
    EXPECT_FALSE(node->skeleton().attachmentCorners(1, std::array<Vec2, 4>{}.data()));
    ticks(1);
    ASSERT_EQ(renderer_->batches.size(), 1u);
    EXPECT_EQ(renderer_->batches[0].vertices.size(), 4u); // the body only

    // With no hit area shown the box is the pictures' again.
    ASSERT_TRUE(node->setAnimation(0, "hide", false));
    expectRectNear(node->boundingBox(), Rect(80, 40, 40, 20));
}

TEST_F(SkeletonNodeTest, DrawsShownAttachmentsInOneBatchPerPage) {
    SkeletonNode* node = add();
    node->setPosition(100, 50);
    node->setOpacity(128);
    ticks(1);
    ASSERT_EQ(renderer_->batches.size(), 1u);
    const auto& b = renderer_->batches[0];
    EXPECT_EQ(b.texturePath, "spine/test.png"); // the page beside the atlas
    ASSERT_EQ(b.vertices.size(), 8u);           // body and fist, in slot order
    EXPECT_EQ(b.indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    const Vertex& ll = b.vertices[0];
    EXPECT_NEAR(ll.x, 80, 1e-3);
    EXPECT_NEAR(ll.y, 40, 1e-3);
    EXPECT_NEAR(ll.u, 0, 1e-6);
    EXPECT_NEAR(ll.v, 20.0f / 32, 1e-6);
    EXPECT_EQ(ll.color, (Color4B{128, 128, 128, 128}));
    // The fist's slot is tinted ff000080; times the node's opacity, premultiplied.
    EXPECT_EQ(b.vertices[4].color, (Color4B{64, 0, 0, 64}));

    // Hidden slots draw nothing: at 1.75 s "wave" shows no hand.
    node->setAnimation(0, "wave", false);
    ticks(105);
    ASSERT_EQ(renderer_->batches.size(), 1u);
    EXPECT_EQ(renderer_->batches[0].vertices.size(), 4u);
}

TEST_F(SkeletonNodeTest, TicksAdvanceTracksAndStartListeners) {
    SkeletonNode* node = add();
    int started = 0;
    // The menu's click: clear, back to setup, a one-shot, then idle; idle's start re-arms clicking.
    node->clearTracks();
    node->setSlotsToSetupPose();
    ASSERT_TRUE(node->setAnimation(0, "grow", false));
    ASSERT_TRUE(node->queueAnimation(0, "wave", true, 0, [&] { ++started; }));
    // The new animation shows at once, before any tick.
    EXPECT_EQ(node->skeleton().shownAttachment(1)->name, "fist");
    ticks(15);
    EXPECT_NEAR(node->skeleton().bone(2).scaleX, 2.5f, 1e-3);
    ticks(14);
    EXPECT_EQ(started, 0);
    ticks(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(node->currentAnimation(0), "wave");
    ticks(30);
    EXPECT_NEAR(node->skeleton().bone(1).rotation, 135, 1e-2);
    ticks(600);
    EXPECT_EQ(started, 1);

    // Off the stage nothing advances; back on, it goes on from where it was.
    RefPtr<SkeletonNode> keep(node);
    node->removeFromParent();
    engine_->tick(1.0 / 60);
    double before = node->skeleton().bone(1).rotation;
    ticks(20);
    EXPECT_EQ(node->skeleton().bone(1).rotation, before);
    scene_->addChild(keep);
    ticks(20);
    EXPECT_NE(node->skeleton().bone(1).rotation, before);
}

TEST_F(SkeletonNodeTest, MissingFilesGiveANodeThatShowsNothing) {
    std::vector<std::string> lines;
    setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    SkeletonNode* node = add("spine/Nobody.json", "spine/Nobody.atlas");
    setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("spine/Nobody.json"), std::string::npos);
    node->setPosition(320, 450);
    EXPECT_FALSE(node->setAnimation(0, "NobodyIdle", true));
    ticks(3);
    EXPECT_TRUE(renderer_->batches.empty());
    EXPECT_EQ(node->boundingBox(), Rect(320, 450, 0, 0));
    EXPECT_FALSE(node->boundingBox().containsPoint({100, 100}));
}

} // namespace
