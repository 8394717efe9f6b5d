#include "engine/automation/SceneDump.h"

#include "engine/automation/NodeQuery.h"
#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace kit {

namespace {

// Rounded to a hundredth so dumps compare well across runs and read easily.
double round2(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

nlohmann::json point(Vec2 p) {
    return nlohmann::json::array({round2(p.x), round2(p.y)});
}

nlohmann::json nodeJson(const Node& node, const Rect& screen) {
    nlohmann::json j;
    j["kind"] = std::string(node.kind());
    j["class"] = classNameOf(node);
    if (!node.name().empty()) j["name"] = node.name();
    if (node.tag() != kNoTag) j["tag"] = node.tag();
    j["z"] = node.localZOrder();
    j["position"] = point(node.position());
    j["anchor"] = point(node.anchorPoint());
    j["size"] = point({node.contentSize().width, node.contentSize().height});
    j["scale"] = point({node.scaleX(), node.scaleY()});
    j["rotation"] = round2(node.rotation());
    j["visible"] = node.isVisible();
    j["seen"] = isVisibleOn(node, screen);
    j["opacity"] = node.opacity();
    const Color3B c = node.color();
    j["color"] = nlohmann::json::array({c.r, c.g, c.b});
    const Rect box = worldBox(node);
    j["worldBox"] = nlohmann::json::array({round2(box.minX()), round2(box.minY()), round2(box.size.width),
                                           round2(box.size.height)});
    if (const std::string* text = textOf(node)) j["text"] = *text;
    if (std::string picture = pictureOf(node); !picture.empty()) j["picture"] = picture;
    nlohmann::json children = nlohmann::json::array();
    for (const Node* child : node.children())
        children.push_back(nodeJson(*child, screen));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

// A text that is not valid UTF-8 is written with replacement characters rather than throwing.
std::string text(const nlohmann::json& j) {
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string dumpTree(const Node& root, const Rect& screen) {
    return text(nodeJson(root, screen));
}

std::string dumpScreen(const Node& root, const Rect& screen, std::string_view screenName, double time) {
    nlohmann::json j;
    j["screen"] = std::string(screenName);
    j["time"] = std::round(time * 1000.0) / 1000.0;
    j["visibleArea"] = nlohmann::json::array({round2(screen.minX()), round2(screen.minY()),
                                              round2(screen.size.width), round2(screen.size.height)});
    j["tree"] = nodeJson(root, screen);
    return text(j);
}

} // namespace kit
