/*
 * Keeps one set of sprites, parented to the layer, and reuses it for every flight: fly() undoes
 * the small scale and hidden state the last one ended in. Before build() the pointers are null and
 * fly() skips them.
 */
#include "framework/FlyingCoins.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

void FlyingCoins::build(kit::Node* layer, int z) {
    for (int k = 0; k < COUNT; ++k) {
        auto coin = kit::Sprite::create("gfx/Coin.png");
        coin->setPosition(320, 426 + 5.0f * k);
        coin->setVisible(false);
        layer->addChild(coin, z);
        coins_[static_cast<std::size_t>(k)] = coin.get();
    }
}

void FlyingCoins::fly(kit::Vec2 target, kit::Vec2 start, float stepY, float firstDelay, float startScale) {
    for (int k = 0; k < COUNT; ++k) {
        kit::Sprite* coin = coins_[static_cast<std::size_t>(k)];
        if (!coin) continue;
        // A coin still flying from the last reward starts over rather than adding a second flight.
        coin->stopAllActions();
        coin->setPosition(start.x, start.y + stepY * k);
        coin->setScale(startScale);
        coin->setVisible(true);
        // With the defaults, coin 9 starts at y 426 - 90 = 336, waits 0.9 s and lands at 1.0 s.
        coin->runAction(kit::Sequence::create(
            kit::DelayTime::create(firstDelay + 0.1f * k),
            kit::Spawn::create(kit::MoveTo::create(0.1f, target), kit::ScaleTo::create(0.1f, 0.1f)),
            kit::Hide::create()));
    }
}
