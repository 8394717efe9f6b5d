/*
 * Takes the director's visible size once, at construction; without a current engine the node's
 * default size stays.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"

namespace kit {

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

Layer::Layer() {
    if (Engine* e = Engine::current()) setContentSize(e->director().visibleSize());
}

} // namespace kit
