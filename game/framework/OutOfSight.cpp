#include "framework/OutOfSight.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

float OutOfSight::liftAboveTop(const kit::Node& node, float atLeast) {
    kit::Engine* engine = kit::Engine::current();
    const float visibleTop =
        engine ? engine->director().visibleOrigin().y + engine->director().visibleSize().height
               : static_cast<float>(kit::Director::kDesignHeight);
    // The box is in the parent's space; so is the visible top once brought there.
    const kit::Node* parent = node.parent();
    const float topHere = parent ? parent->convertToNodeSpace({0, visibleTop}).y : visibleTop;
    const float bottom = node.boundingBox().minY();
    // One point more, so that not even an edge of it is on the screen.
    return std::max(atLeast, std::ceil(topHere - bottom) + 1);
}
