// The scene tree as JSON, for bug reports and for looking at a screen without drawing it. Each node
// gives its kind, class, name, tag, z-order, position, anchor, content size, scale, rotation,
// visibility (its own flag, and whether a player would see it), opacity, colour, world box, the
// picture or text it shows, and its children in drawing order.
#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <string_view>

namespace kit {

class Node;

// The tree under `root` as indented JSON; `screen` (the visible area) decides what is seen.
std::string dumpTree(const Node& root, const Rect& screen);
// The same under a header naming the screen, the virtual time and the visible area:
// {"screen": ..., "time": ..., "visibleArea": [x, y, w, h], "tree": {...}}.
std::string dumpScreen(const Node& root, const Rect& screen, std::string_view screenName, double time);

} // namespace kit
