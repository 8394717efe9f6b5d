// Looking at the running screen the way a player does: the topmost node showing a picture or a
// text, where it is shown, and which of two pictures lies over the other.
#pragma once

#include "engine/automation/NodeQuery.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

namespace kit {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
} // namespace kit

namespace probe {

// The topmost node of the running scene showing the picture (a sprite, or an image button by its
// normal picture), or nullptr.
inline kit::Node* showing(std::string_view picture) {
    kit::Node* found = nullptr;
    std::function<void(kit::Node*)> walk = [&](kit::Node* node) {
        if (auto* button = dynamic_cast<kit::MenuItemImage*>(node)) {
            if (button->normalImage() && button->normalImage()->picturePath() == picture) found = node;
            return; // a button is found as itself, not by the pictures inside it
        }
        if (auto* sprite = dynamic_cast<kit::Sprite*>(node); sprite && sprite->picturePath() == picture)
            found = node;
        for (kit::Node* child : node->children())
            walk(child);
    };
    if (kit::Scene* scene = kit::Engine::get().director().runningScene()) walk(scene);
    return found;
}

// Every node of the running scene, in drawing order (the last is drawn on top).
inline std::vector<kit::Node*> allNodes() {
    kit::Scene* scene = kit::Engine::get().director().runningScene();
    return scene ? kit::nodesInDrawingOrder(*scene) : std::vector<kit::Node*>{};
}

// The topmost label of the running scene showing the text, or nullptr.
inline kit::Label* label(std::string_view text) {
    kit::Label* found = nullptr;
    for (kit::Node* node : allNodes()) {
        if (auto* l = dynamic_cast<kit::Label*>(node); l && l->text() == text) found = l;
    }
    return found;
}

// Every node of the running scene of a kind ("ParticleSystem", ...).
inline std::vector<kit::Node*> ofKind(std::string_view kind) {
    std::vector<kit::Node*> out;
    for (kit::Node* node : allNodes()) {
        if (node->kind() == kind) out.push_back(node);
    }
    return out;
}

// Where a node's anchor is shown, in design points.
inline kit::Vec2 shownAt(const kit::Node* node) { return kit::worldPosition(*node); }

// True when `a` is drawn after (over) `b`, two children of one parent.
inline bool drawnAbove(const kit::Node* a, const kit::Node* b) {
    const std::vector<kit::Node*> order = a->parent()->children();
    return std::find(order.begin(), order.end(), a) > std::find(order.begin(), order.end(), b);
}

} // namespace probe
