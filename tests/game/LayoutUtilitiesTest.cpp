/*
 * Checks two helpers: one moves a node under a new parent without shifting it on screen, the other
 * writes a number into a label.
 */
#include "GameTestDoubles.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using LayoutUtilitiesTest = GameStateTest;

TEST_F(LayoutUtilitiesTest, AddChildToParentKeepsTheChildWhereItIsShown) {
    auto root = kit::Node::create();
    auto parent = kit::Sprite::create();
    parent->setContentSize({100, 50});
    parent->setPosition(300, 380);
    auto child = kit::Sprite::create();
    child->setPosition(320, 400);
    root->addChild(parent);
    root->addChild(child);

    // The parent is centred on its position, so its lower left corner is at (300 - 50, 380 - 25) =
    // (250, 355). The child at (320, 400) becomes (70, 45) from there.
    CustomVar::addChildToParent(parent.get(), child.get());
    EXPECT_EQ(child->parent(), parent.get());
    EXPECT_EQ(child->position(), kit::Vec2(70, 45));
    kit::Vec2 shown = parent->convertToWorldSpace(child->position());
    EXPECT_FLOAT_EQ(shown.x, 320);
    EXPECT_FLOAT_EQ(shown.y, 400);
    EXPECT_EQ(root->childCount(), 1u);

    parent->setPosition(310, 380); // it now follows the parent
    EXPECT_FLOAT_EQ(parent->convertToWorldSpace(child->position()).x, 330);
}

TEST_F(LayoutUtilitiesTest, SetLabelWithValueWritesPlainDecimals) {
    auto label = kit::Label::create("9999", "fonts/KGRedHands.ttf", 30);
    for (auto [value, text] : {std::pair{7, "7"}, {150, "150"}, {-12, "-12"}, {0, "0"}}) {
        GlobalVar::setLabelWithValue(label.get(), value, 1);
        EXPECT_EQ(label->text(), text);
    }
    GlobalVar::setLabelWithValue(nullptr, 3, 1); // no label, no harm
}
