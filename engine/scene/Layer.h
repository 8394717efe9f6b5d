// A full-screen node: the root of a screen's content, where its input listeners are registered.
#pragma once

#include "engine/scene/Node.h"

namespace kit {

class Layer : public Node {
public:
    // A layer the size of the visible area, anchor (0, 0).
    static RefPtr<Layer> create();

    Layer();
    std::string_view kind() const override { return "Layer"; }
};

} // namespace kit
