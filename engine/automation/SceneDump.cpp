/*
 * Builds an ordered JSON object for each node, recursing through the children, then prints the
 * result with its own writer rather than the library's indentation. Both entry points share the
 * node builder and the writer; the screen dump only wraps the tree in a header. Numbers are
 * rounded while the JSON is built, so the writer prints values as it finds them.
 */
#include "engine/automation/SceneDump.h"

#include "engine/automation/NodeQuery.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace kit {

namespace {

// Keys keep the order they are written in: what a node is first, its children last.
using Json = nlohmann::ordered_json;

// Rounded to a hundredth so dumps compare well across runs and read easily.
double round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// A pair as a two-element array: (12.3456, -7) becomes [12.35, -7.0].
Json point(Vec2 p) { return Json::array({round2(p.x), round2(p.y)}); }

Json nodeJson(const Node& node, const Rect& screen) {
    Json j;
    j["kind"] = std::string(node.kind());
    j["class"] = classNameOf(node);
    // Name, tag, text, picture and children are written only when there is something to say, so a
    // missing key means none.
    if (!node.name().empty()) j["name"] = node.name();
    if (node.tag() != kNoTag) j["tag"] = node.tag();
    j["z"] = node.localZOrder();
    j["position"] = point(node.position());
    j["anchor"] = point(node.anchorPoint());
    j["size"] = point({node.contentSize().width, node.contentSize().height});
    j["scale"] = point({node.scaleX(), node.scaleY()});
    j["rotation"] = round2(node.rotation());
    // "visible" is the node's own flag; "seen" also asks for shown ancestors, opacity and overlap
    // with the screen, so a node can be visible yet not seen.
    j["visible"] = node.isVisible();
    j["seen"] = isVisibleOn(node, screen);
    j["opacity"] = node.opacity();
    const Color3B c = node.color();
    j["color"] = Json::array({c.r, c.g, c.b});
    const Rect box = worldBox(node);
    j["worldBox"] = Json::array(
        {round2(box.minX()), round2(box.minY()), round2(box.size.width), round2(box.size.height)});
    if (const std::string* text = textOf(node)) j["text"] = *text;
    if (std::string picture = pictureOf(node); !picture.empty()) j["picture"] = picture;
    Json children = Json::array();
    for (const Node* child : node.children())
        children.push_back(nodeJson(*child, screen));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

// Indented like any JSON, except that arrays of plain values stay on one line ([320.0, 480.0]), so
// a node reads in a screenful. Texts that are not valid UTF-8 get replacement characters.
void write(const Json& j, int depth, std::string& out) {
    // An indent of -1 gives the compact one-line form; the replace handler matters because the
    // default one throws on invalid UTF-8.
    const auto flat = [](const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); };
    // Contents sit one level deeper than their closing bracket: at depth 1 the pad is four spaces
    // and the close two.
    const std::string pad(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string close(static_cast<std::size_t>(depth) * 2, ' ');
    if (j.is_object() && !j.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, value] : j.items()) {
            // The key goes through the same printer as a value, which quotes and escapes it.
            out += (first ? "" : ",\n") + pad + flat(Json(key)) + ": ";
            write(value, depth + 1, out);
            first = false;
        }
        out += "\n" + close + "}";
    } else if (j.is_array() && !j.empty() && j.front().is_structured()) {
        // Only the first element decides the layout, so an array is expected to hold either
        // structured values or plain ones throughout.
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            out += (i ? ",\n" : "") + pad;
            write(j[i], depth + 1, out);
        }
        out += "\n" + close + "]";
    } else if (j.is_array()) {
        // An empty array also lands here and prints as [].
        out += "[";
        for (std::size_t i = 0; i < j.size(); ++i)
            out += (i ? ", " : "") + flat(j[i]);
        out += "]";
    } else {
        out += flat(j);
    }
}

std::string text(const Json& j) {
    std::string out;
    write(j, 0, out);
    return out;
}

} // namespace

std::string dumpTree(const Node& root, const Rect& screen) { return text(nodeJson(root, screen)); }

std::string dumpScreen(const Node& root, const Rect& screen, std::string_view screenName, double time) {
    Json j;
    j["screen"] = std::string(screenName);
    // Time keeps milliseconds: 1.23456 becomes 1.235.
    j["time"] = std::round(time * 1000.0) / 1000.0;
    j["visibleArea"] = Json::array({round2(screen.minX()), round2(screen.minY()), round2(screen.size.width),
                                    round2(screen.size.height)});
    j["tree"] = nodeJson(root, screen);
    return text(j);
}

} // namespace kit
