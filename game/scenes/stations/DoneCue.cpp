/*
 * Repeats a burst of sparkles as a tagged action on the layer: start() sets it going, stop() and
 * isRunning() find it by the tag, and each round measures the food's place afresh.
 */
#include "scenes/stations/DoneCue.h"

#include "framework/CrystalBurst.h"

#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace {

constexpr int SPARKLES = 8;
constexpr float SPEED = 70;

void burstOver(kit::Node& layer, const kit::Node& food, int z) {
    if (!food.parent()) return;
    const kit::Rect box = food.boundingBox();
    const kit::Vec2 centre =
        layer.convertToNodeSpace(food.parent()->convertToWorldSpace({box.midX(), box.midY()}));
    auto burst = CrystalBurst::create(SPARKLES, SPEED, CrystalBurst::Flight::Straight);
    kit::ParticleSystem::Settings& s = burst->settings();
    s.positionVar = {box.size.width / 3, box.size.height / 3};
    s.additive = false;
    burst->setScale(0.8f);
    burst->setPosition(centre);
    layer.addChild(burst, z);
}

} // namespace

// Stopping first keeps a second start from doubling the sparkles. The action holds a plain pointer
// to `food`, so the cue has to be stopped before the food is destroyed. The burst comes before the
// wait, so the first one shows without delay.
void DoneCue::start(kit::Node& layer, const kit::Node& food, int z) {
    stop(layer);
    const kit::Node* shown = &food;
    auto cue = kit::RepeatForever::create(
        kit::Sequence::create(kit::CallFunc::create([&layer, shown, z] { burstOver(layer, *shown, z); }),
                              kit::DelayTime::create(EVERY_SECONDS)));
    cue->setTag(ACTION_TAG);
    layer.runAction(cue);
}

void DoneCue::stop(kit::Node& layer) { layer.stopActionByTag(ACTION_TAG); }

bool DoneCue::isRunning(const kit::Node& layer) { return layer.actionByTag(ACTION_TAG) != nullptr; }
