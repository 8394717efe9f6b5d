// Finding nodes the way a player sees them: by the picture or the text they show, visible ones
// topmost first (the order in which a finger would reach them).
//
// A node is visible when it and every ancestor are visible, it is drawn with an opacity above 0,
// its box in world space has an area and it overlaps the visible area. A node's place is the
// centre of that box in world (design) points: where it shows on the screen, and where a tap aimed
// at it lands (for a centred sprite, its position; for a button's picture, the button's).
#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace kit {

class Node;

// What a node is looked for by.
struct Showing {
    enum class Kind { Picture, Text };
    Kind kind = Kind::Picture;
    std::string value{};

    // A node whose picture is this resource path ("gfx/SceneMenu/ButtonPlay1.png").
    static Showing picture(std::string path) { return {Kind::Picture, std::move(path)}; }
    // A label showing exactly this text.
    static Showing text(std::string text) { return {Kind::Text, std::move(text)}; }
    // "picture gfx/X.png" or "text \"Play\"", for messages.
    std::string describe() const;
};

// The picture path a node shows: a sprite's (a clipped sprite's) file, a progress timer's sprite's
// file; "" for nodes that show no picture file.
std::string pictureOf(const Node& node);
// The text a node shows (a label's), or nullptr.
const std::string* textOf(const Node& node);
// True when the node shows `what` itself (its children are not asked).
bool shows(const Node& node, const Showing& what);
// The node's class without its namespaces ("SceneMenu", "Sprite"), for names and dumps.
std::string classNameOf(const Node& node);

// A running scene's screen name: its class, or for a plain scene the class of its first child (the
// screen's own layer); "(none)" without a scene.
std::string screenNameOf(const Node* scene);

// The node's content rectangle in world space.
Rect worldBox(const Node& node);
// The node's anchor point in world space (its position, in world points).
Vec2 worldPosition(const Node& node);
// The centre of the node's world box: its place on the screen.
Vec2 worldCenter(const Node& node);
// True when the node is visible as described above, within the visible area `screen`.
bool isVisibleOn(const Node& node, const Rect& screen);

// Every node of the tree under `root` (root included), in drawing order: the last is drawn on top.
std::vector<Node*> nodesInDrawingOrder(Node& root);
// Nodes under `root` showing `what`, topmost first; only the visible ones unless `visibleOnly` is
// false.
std::vector<Node*> findShowing(Node& root, const Showing& what, const Rect& screen, bool visibleOnly = true);
// The distinct pictures and texts of the visible nodes under `root`, topmost first: what a failed
// search reports it saw instead.
std::vector<std::string> visibleContent(Node& root, const Rect& screen);

} // namespace kit
