// Finding nodes as a player sees them: topmost first in drawing order, and only what is drawn on
// the screen counts as visible.
#include "engine/automation/NodeQuery.h"

#include "SampleFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <functional>

namespace {

// Arranges small trees of sprites that show one picture and checks which of them kit::findShowing
// returns for a 640 by 1136 screen, and in what order. The fixture builds the engine and an empty
// scene, apple() adds a sprite under a chosen parent, and found() runs the query over the whole
// scene. The last test asks for a button's two pictures instead, to see where a menu item is
// reported.
constexpr const char* kApple = "gfx/sample/Apple.png";

class NodeQueryTest : public ::testing::Test {
protected:
    NodeQueryTest() {
        kit::EngineConfig config;
        config.resourceRoot = sampleAssets();
        engine = std::make_unique<kit::Engine>(std::move(config));
        scene = kit::Scene::create();
        layer = kit::Layer::create();
        scene->addChild(layer);
    }

    kit::Sprite* apple(kit::Node* parent, kit::Vec2 at, int z = 0) {
        auto s = kit::Sprite::create(kApple);
        s->setPosition(at);
        parent->addChild(s, z);
        // The local reference ends here, so the returned pointer relies on the parent holding the
        // sprite.
        return s.get();
    }
    std::vector<kit::Node*> found(bool visibleOnly = true) {
        return kit::findShowing(*scene, kit::Showing::picture(kApple), screen, visibleOnly);
    }

    // Declared before the scene and layer, so it is destroyed after them.
    std::unique_ptr<kit::Engine> engine;
    kit::RefPtr<kit::Scene> scene;
    kit::RefPtr<kit::Layer> layer;
    const kit::Rect screen{0, 0, 640, 1136};
};

} // namespace

TEST_F(NodeQueryTest, TopmostComesFirstInDrawingOrder) {
    kit::Sprite* a = apple(layer.get(), {100, 100}, 0);
    kit::Sprite* b = apple(layer.get(), {200, 100}, 1);
    kit::Sprite* underB = apple(b, {10, 10}, -1);         // drawn before its parent
    kit::Sprite* overA = apple(a, {10, 10}, 0);           // drawn after its parent
    kit::Sprite* tie = apple(layer.get(), {300, 100}, 1); // same z as b, added later: above it
    // Exactly the drawing order backwards: a, overA, underB, b, tie.
    EXPECT_EQ(found(), (std::vector<kit::Node*>{tie, b, underB, overA, a}));
}

TEST_F(NodeQueryTest, OnlyWhatIsDrawnOnTheScreenIsVisible) {
    const std::function<void(kit::Sprite&)> hide[] = {
        [](kit::Sprite& s) { s.setVisible(false); },
        [](kit::Sprite& s) { s.parent()->setVisible(false); },
        [](kit::Sprite& s) { s.parent()->setOpacity(0); },
        [](kit::Sprite& s) { s.setScale(0); },
        [](kit::Sprite& s) { s.setPosition({-100, 500}); },
        [](kit::Sprite& s) { s.setPosition({320, 1300}); },
    };
    for (std::size_t i = 0; i < std::size(hide); ++i) {
        SCOPED_TRACE(i);
        // A new holder for each round keeps a hidden or transparent parent from affecting the next
        // case.
        auto holder = kit::Node::create();
        layer->addChild(holder);
        kit::Sprite* s = apple(holder.get(), {320, 500});
        ASSERT_EQ(found().size(), 1u);
        hide[i](*s);
        EXPECT_TRUE(found().empty());
        // The sprite is still in the tree, so the query without the visibility filter must find
        // it.
        EXPECT_EQ(found(false).size(), 1u);
        layer->removeChild(holder.get());
    }
    // Partly on screen still counts.
    apple(layer.get(), {-30, 500});
    // The centre lies 30 left of the edge, so a count of 1 shows that the sprite's extent decides,
    // not its centre.
    EXPECT_EQ(found().size(), 1u);
}

TEST_F(NodeQueryTest, AButtonsPictureIsFoundWhereTheButtonIs) {
    auto item = kit::MenuItemImage::create("gfx/sample/Play.png", "gfx/sample/PlayPressed.png");
    item->setPosition({320, 480});
    item->setScale(0.5f);
    layer->addChild(kit::Menu::create({item}));
    const auto shown = kit::findShowing(*scene, kit::Showing::picture("gfx/sample/Play.png"), screen);
    ASSERT_EQ(shown.size(), 1u);
    // Neither the menu around the item nor its half scale may shift the reported centre.
    EXPECT_EQ(kit::worldCenter(*shown[0]), (kit::Vec2{320, 480}));
    EXPECT_TRUE(
        kit::findShowing(*scene, kit::Showing::picture("gfx/sample/PlayPressed.png"), screen).empty());
}
