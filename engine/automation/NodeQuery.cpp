/*
 * Answers what a node shows, where it stands in world space and whether a player could see it.
 * Searches flatten the tree into drawing order and walk that list backwards, so the node drawn
 * last, on top of the others, comes first in the results. Matching and visibility are judged node
 * by node.
 */
#include "engine/automation/NodeQuery.h"

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace kit {

std::string Showing::describe() const {
    return kind == Kind::Picture ? "picture " + value : "text \"" + value + "\"";
}

std::string pictureOf(const Node& node) {
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) return sprite->picturePath();
    // A progress timer draws its sprite through its own transform; the sprite is not a child.
    if (auto* bar = dynamic_cast<const ProgressTimer*>(&node))
        return bar->sprite() ? bar->sprite()->picturePath() : std::string();
    return {};
}

const std::string* textOf(const Node& node) {
    if (auto* label = dynamic_cast<const Label*>(&node)) return &label->text();
    return nullptr;
}

bool shows(const Node& node, const Showing& what) {
    if (what.kind == Showing::Kind::Text) {
        const std::string* text = textOf(node);
        return text && *text == what.value;
    }
    // An empty path matches nothing; otherwise it would match every node without a picture, as
    // pictureOf answers "" for those.
    return !what.value.empty() && pictureOf(node) == what.value;
}

std::string classNameOf(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer is released with std::free
    // rather than delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keep the last component: "kit::Sprite" -> "Sprite", "(anonymous namespace)::Menu" -> "Menu".
    if (auto at = name.rfind("::"); at != std::string::npos) name.erase(0, at + 2);
    return name;
}

std::string screenNameOf(const Node* scene) {
    if (!scene) return "(none)";
    std::string name = classNameOf(*scene);
    // Screens are often a plain scene holding the screen's own layer: that layer names it.
    if (name == "Scene" && scene->childCount() > 0) name = classNameOf(*scene->children().front());
    return name;
}

Rect worldBox(const Node& node) {
    const Size s = node.contentSize();
    return node.nodeToWorldTransform().applyRect(Rect{0, 0, s.width, s.height});
}

Vec2 worldPosition(const Node& node) {
    const Node* parent = node.parent();
    // A position is given in the parent's space, so the parent converts it; a node without a
    // parent is already in world points.
    return parent ? parent->convertToWorldSpace(node.position()) : node.position();
}

Vec2 worldCenter(const Node& node) {
    const Rect box = worldBox(node);
    return {box.midX(), box.midY()};
}

bool isVisibleOn(const Node& node, const Rect& screen) {
    if (!node.isShown() || node.displayedOpacity() == 0) return false;
    const Rect box = worldBox(node);
    // A container with no content size is not visible itself, though its children are still judged
    // by their own boxes.
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    return box.intersectsRect(screen);
}

namespace {

// The same order Node::visit draws in: children below zero, the node, then the rest.
void collect(Node& node, std::vector<Node*>& out) {
    // The split relies on children being sorted by z-order: with z of -1, 0 and 2, the first loop
    // takes the -1 subtree, then comes the node, then the subtrees of 0 and 2.
    const std::vector<Node*> children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        collect(*children[i], out);
    out.push_back(&node);
    for (; i < children.size(); ++i)
        collect(*children[i], out);
}

} // namespace

std::vector<Node*> nodesInDrawingOrder(Node& root) {
    std::vector<Node*> out;
    collect(root, out);
    return out;
}

std::vector<Node*> findShowing(Node& root, const Showing& what, const Rect& screen, bool visibleOnly) {
    std::vector<Node*> found;
    const std::vector<Node*> all = nodesInDrawingOrder(root);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (shows(**it, what) && (!visibleOnly || isVisibleOn(**it, screen))) found.push_back(*it);
    }
    return found;
}

std::vector<std::string> visibleContent(Node& root, const Rect& screen) {
    std::vector<std::string> seen;
    const std::vector<Node*> all = nodesInDrawingOrder(root);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!isVisibleOn(**it, screen)) continue;
        std::string item;
        if (const std::string* text = textOf(**it))
            item = "text \"" + *text + "\"";
        else if (std::string picture = pictureOf(**it); !picture.empty())
            item = picture;
        // The linear search drops repeats while keeping topmost-first order: nodes showing A, B, A
        // from the top give A, B.
        if (!item.empty() && std::find(seen.begin(), seen.end(), item) == seen.end()) seen.push_back(item);
    }
    return seen;
}

} // namespace kit
