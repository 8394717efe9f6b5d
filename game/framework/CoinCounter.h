// The coin counter in a screen's top corner: the coin panel picture with the count written over it.
// Tapping the panel is how a screen offers free coins; the count is CustomVar::Koin as addKoin steps it.
#pragma once

#include "engine/base/Geometry.h"

namespace kit {
class Label;
class Node;
class Sprite;
} // namespace kit

class CoinCounter {
public:
    // Adds the panel ("gfx/PanelCoin.png") and its label (size 30, 125 x 107, right-aligned, brown)
    // to `layer` at `position` with z-order `z`. The label starts at "9999" until show() is called.
    void build(kit::Node* layer, kit::Vec2 position, int z = 4);

    // Writes `value` on the label (plain decimal).
    void show(int value);
    // True when `layerPoint` (in the layer's space) lies in the coin panel's box.
    bool contains(kit::Vec2 layerPoint) const;
    // Pops the panel (and, with `withLabel`, the label) in from scale 0 after `delay` over
    // `seconds` with a back-out ease.
    void popIn(float delay, float seconds, bool withLabel);

    kit::Sprite* panel() const { return panel_; }
    kit::Label* label() const { return label_; }
    // Where flying coins land: the panel's position.
    kit::Vec2 position() const;

private:
    kit::Sprite* panel_ = nullptr;
    kit::Label* label_ = nullptr;
};
