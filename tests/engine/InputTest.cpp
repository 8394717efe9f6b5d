// Input: touch priority by drawing order, swallowing, refused touches, one finger at a time, menus
// and toggles through the real dispatch path, and keys.
#include "EngineFixture.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"

#include <string>
#include <vector>

namespace {

using namespace kit;

class InputTest : public EngineTest {
protected:
    void SetUp() override { layer = runScene(); }

    // A listener on `node` that logs "<name>:<phase>" and claims when `claim` says so.
    RefPtr<TouchListener> listen(Node* node, std::string name, bool claim, bool swallow) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](const Touch&) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        engine().input().addTouchListener(l, node);
        return l;
    }
    Node* child(Node* parent, int z = 0) {
        auto n = Node::create();
        parent->addChild(n, z);
        return n.get();
    }
    void touch(TouchPhase phase, Vec2 at, int id = 0) { engine().input().queueTouch(phase, id, at); }
    void swipe(Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, to);
        touch(TouchPhase::Ended, to);
        ticks(1);
    }

    Layer* layer = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputTest, TheTopmostIsAskedFirstAndASwallowedTouchGoesNoFurther) {
    Node* low = child(layer, 0);
    Node* high = child(layer, 2);
    Node* inner = child(low, 5); // drawn after its parent but beneath `high`
    listen(layer, "layer", true, true);
    listen(low, "low", false, true);
    listen(inner, "inner", false, true);
    listen(high, "high", false, true);
    swipe({1, 1}, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "inner:began", "low:began", "layer:began",
                                             "layer:moved", "layer:ended"}));
    log.clear();
    listen(high, "high2", true, true); // a claim by the topmost swallows the touch
    swipe({1, 1}, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "high2:began", "high2:moved", "high2:ended"}));
}

TEST_F(InputTest, WithoutSwallowingEveryClaimantHearsTheTouch) {
    Node* top = child(layer, 1);
    listen(layer, "layer", true, true);
    listen(top, "top", true, false);
    swipe({1, 1}, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "layer:began", "top:moved", "layer:moved",
                                             "top:ended", "layer:ended"}));
}

TEST_F(InputTest, ARefusedTouchDeliversNothingFurther) {
    listen(layer, "layer", false, true);
    swipe({1, 1}, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began"}));
}

TEST_F(InputTest, OneFingerAtATimeAndNoneForNodesOffTheStage) {
    listen(layer, "layer", true, true);
    auto offStage = Node::create();
    listen(offStage.get(), "off", true, true);
    touch(TouchPhase::Began, {1, 1}, 0);
    touch(TouchPhase::Began, {5, 5}, 1); // a second finger is ignored
    touch(TouchPhase::Moved, {6, 6}, 1);
    touch(TouchPhase::Ended, {6, 6}, 1);
    touch(TouchPhase::Ended, {1, 1}, 0);
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

// A touch that begins off the visible area (640 x 1136 here: a click in the bars beside the
// picture) is no one's, nor are its moves and its end; one that begins on it and leaves it is still
// followed (a drag off the edge).
TEST_F(InputTest, ATouchThatBeginsOffTheVisibleAreaIsNoOnes) {
    listen(layer, "layer", true, true);
    for (Vec2 off : {Vec2{-1, 500}, Vec2{641, 500}, Vec2{320, -1}, Vec2{320, 1137}, Vec2{790, 1085}})
        swipe(off, {320, 500});
    EXPECT_TRUE(log.empty());
    swipe({640, 1136}, {900, -200});
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:moved", "layer:ended"}));
}

TEST_F(InputTest, AListenerRemovedWithItsNodeMidTouchHearsNoMore) {
    Node* n = child(layer, 1);
    listen(n, "n", true, true);
    touch(TouchPhase::Began, {1, 1});
    ticks(1);
    n->removeFromParent();
    touch(TouchPhase::Ended, {1, 1});
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"n:began"}));
    EXPECT_EQ(engine().input().listenerCount(), 0u);
}

TEST_F(InputTest, TouchLocationsAreWorldPointsAndConvertIntoLayerSpace) {
    layer->setPosition({0, 142});
    Vec2 began, moved;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](const Touch& t) {
        began = layer->convertToNodeSpace(t.location);
        return true;
    };
    l->onTouchMoved = [&](const Touch& t) { moved = t.delta(); };
    engine().input().addTouchListener(l, layer);
    swipe({320, 568}, {330, 560});
    EXPECT_EQ(began, Vec2(320, 426));
    EXPECT_EQ(moved, Vec2(10, -8));
}

class MenuTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Pictures do not exist: each item is a 64 x 64 placeholder.
        auto item = MenuItemImage::create("gfx/ButtonPlay1.png", "gfx/ButtonPlay2.png",
                                          [this](MenuItem*) { ++fired; });
        item->setPosition({100, 100});
        button = item.get();
        auto menu = Menu::create({item});
        layer->addChild(menu, 1);
        listen(layer, "layer", true, true);
    }
    MenuItemImage* button = nullptr;
    int fired = 0;
};

TEST_F(MenuTest, AnItemFiresOnlyWhenTheTouchEndsOnIt) {
    touch(TouchPhase::Began, {100, 100});
    ticks(1);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->shownImage(), button->pressedImage());
    touch(TouchPhase::Moved, {300, 300});
    ticks(1);
    EXPECT_FALSE(button->isSelected());
    touch(TouchPhase::Ended, {300, 300});
    ticks(1);
    EXPECT_EQ(fired, 0);
    swipe({100, 100}, {120, 90}); // still within the 64 x 64 button
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log.empty());      // the menu swallowed both touches
    swipe({300, 300}, {100, 100}); // began off the button: the layer's, whatever it ends on
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log.front(), "layer:began");
}

TEST_F(MenuTest, DisabledHiddenOrShrunkItemsLetTheTouchThrough) {
    button->setEnabled(false);
    swipe({100, 100}, {100, 100});
    button->setEnabled(true);
    button->setVisible(false);
    swipe({100, 100}, {100, 100});
    button->setVisible(true);
    button->setScale(0); // about to grow in: its box is the single point it stands on
    swipe({100, 100}, {100, 100});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(log.size(), 9u); // all three touches went to the layer
}

TEST_F(MenuTest, AToggleAdvancesThenCallsBack) {
    std::vector<int> seen;
    auto on = MenuItemImage::create("gfx/ButtonMusic1.png", "gfx/ButtonMusic2.png");
    auto off = MenuItemImage::create("gfx/ButtonMusic3.png", "gfx/ButtonMusic2.png");
    auto toggle = MenuItemToggle::create(
        [&](MenuItem* item) { seen.push_back(static_cast<MenuItemToggle*>(item)->selectedIndex()); },
        {on, off});
    toggle->setPosition({400, 400});
    layer->addChild(Menu::create({toggle}), 1);
    swipe({400, 400}, {400, 400});
    swipe({400, 400}, {400, 400});
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    toggle->setSelectedIndex(1); // shown without a callback
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(off->isVisible());
}

TEST_F(MenuTest, ACallbackThatChangesTheScreenIsSafe) {
    button->setCallback([this](MenuItem*) {
        ++fired;
        auto next = Scene::create();
        director().replaceScene(next);
    });
    swipe({100, 100}, {100, 100});
    EXPECT_EQ(fired, 1);
    ticks(1);
}

TEST_F(InputTest, KeysReachTheRunningScenesListenersOnly) {
    std::vector<int> pressed;
    auto keys = KeyListener::create();
    keys->onKeyPressed = [&](int code) { pressed.push_back(code); };
    engine().input().addKeyListener(keys, layer);
    auto offStage = Node::create();
    auto ignored = KeyListener::create();
    ignored->onKeyPressed = [&](int) { pressed.push_back(-1); };
    engine().input().addKeyListener(ignored, offStage.get());
    engine().input().queueKey(KeyCode::Back, true);
    engine().input().queueKey(KeyCode::Back, false);
    ticks(1);
    EXPECT_EQ(pressed, (std::vector<int>{KeyCode::Back}));
}

} // namespace
