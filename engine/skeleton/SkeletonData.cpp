/*
 * Turns skeleton JSON and atlas text into a SkeletonData and answers lookups by name in it. load()
 * reads both files and hands the texts to parse(), which runs a SkeletonReader over a fresh
 * SkeletonData and returns an empty one instead when reading fails. The reader takes the atlas,
 * bones, slots, skins, setup attachments and animations in that order, because later stages turn
 * names into indexes into what earlier ones stored. Its reading methods return false to stop the
 * whole read and true to go on, also after skipping something unsupported.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace kit {

using nlohmann::json;

// Reads the JSON subset into a SkeletonData. Every check that fails records one message and
// stops; parse() then logs it and hands out an empty skeleton. Features outside the subset that
// a file may still carry (other timelines, other attachment types, Bezier curves) are skipped
// with one log line each, since they leave the rest of the file usable.
struct SkeletonReader {
    // A view, so the caller's text must outlive the reader.
    std::string_view source;
    // Filled in place while reading, so after a failure it can hold a partial skeleton, which
    // parse() drops.
    SkeletonData& out;
    std::string error;

    // Keeps the first message, which is the most precise one: when a bone's name is not a string,
    // string() reports that, and the "a bone has no name" that bones() adds afterwards is ignored.
    // Always returns false so that a caller can fail and return in one statement.
    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    void skipped(const std::string& what) {
        logOnce("skeleton", std::string(source) + ": ignoring " + what + " (not supported)");
    }

    // Optional number: absent keeps `value`; present but not a finite number is an error.
    bool number(const json& obj, const char* key, float& value, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            return fail(where + ": '" + key + "' is not a number");
        value = static_cast<float>(it->get<double>());
        return true;
    }

    // Optional string: absent keeps `value`; present but not a string is an error.
    bool string(const json& obj, const char* key, std::string& value, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) return fail(where + ": '" + key + "' is not a string");
        value = it->get<std::string>();
        return true;
    }

    // Takes RRGGBB or RRGGBBAA. "ff8000" gives 255, 128, 0 and keeps the preset alpha of 255; `c`
    // is written only once every digit has been accepted.
    bool color(const std::string& text, Color4B& c, const std::string& where) {
        if (text.size() != 8 && text.size() != 6) return fail(where + ": bad colour '" + text + "'");
        std::uint8_t v[4] = {255, 255, 255, 255};
        // The length check above leaves an even number of digits, at most eight, so text[i + 1]
        // and v[i / 2] stay in range.
        for (size_t i = 0; i < text.size(); i += 2) {
            int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) return fail(where + ": bad colour '" + text + "'");
            v[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        c = {v[0], v[1], v[2], v[3]};
        return true;
    }

    static int hexDigit(char ch) {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    }

    // Reads the bones in file order, and that order becomes their index. At least one bone is
    // required, since an empty bone list is how SkeletonData::empty() recognises an empty
    // skeleton.
    bool bones(const json& root) {
        auto it = root.find("bones");
        if (it == root.end() || !it->is_array() || it->empty()) return fail("no bones");
        for (const json& b : *it) {
            if (!b.is_object()) return fail("a bone is not an object");
            BoneData bone;
            if (!string(b, "name", bone.name, "bone") || bone.name.empty()) return fail("a bone has no name");
            std::string where = "bone '" + bone.name + "'";
            if (out.findBone(bone.name) >= 0) return fail(where + " appears twice");
            std::string parent;
            if (!string(b, "parent", parent, where)) return false;
            if (!parent.empty()) {
                // findBone sees only the bones stored so far, and this one is not stored yet. A
                // parent's index is therefore always lower than its child's, which lets world
                // transforms be computed in one forward pass; a bone that names itself or a later
                // bone is refused.
                bone.parent = out.findBone(parent);
                if (bone.parent < 0) return fail(where + ": parent '" + parent + "' is not an earlier bone");
            }
            if (!number(b, "x", bone.x, where) || !number(b, "y", bone.y, where) ||
                !number(b, "rotation", bone.rotation, where) || !number(b, "scaleX", bone.scaleX, where) ||
                !number(b, "scaleY", bone.scaleY, where) || !number(b, "length", bone.length, where))
                return false;
            out.bones_.push_back(std::move(bone));
        }
        return true;
    }

    // The setup attachment is kept by name in `setupNames`, one entry per slot even when the name
    // is empty, because the slot's attachments are only known after skins() has run.
    // setupAttachments() relies on the two lists having matching positions.
    bool slots(const json& root, std::vector<std::string>& setupNames) {
        auto it = root.find("slots");
        if (it == root.end()) return true;
        if (!it->is_array()) return fail("'slots' is not an array");
        for (const json& s : *it) {
            if (!s.is_object()) return fail("a slot is not an object");
            SlotData slot;
            if (!string(s, "name", slot.name, "slot") || slot.name.empty()) return fail("a slot has no name");
            std::string where = "slot '" + slot.name + "'";
            if (out.findSlot(slot.name) >= 0) return fail(where + " appears twice");
            std::string bone, attachment, colour;
            if (!string(s, "bone", bone, where) || !string(s, "attachment", attachment, where) ||
                !string(s, "color", colour, where))
                return false;
            // A slot without a "bone" fails here too: the lookup then uses an empty name, which
            // bones() never accepts.
            slot.bone = out.findBone(bone);
            if (slot.bone < 0) return fail(where + ": unknown bone '" + bone + "'");
            // Without a colour the slot keeps the default tint of SlotData.
            if (!colour.empty() && !color(colour, slot.color, where)) return false;
            out.slots_.push_back(std::move(slot));
            setupNames.push_back(std::move(attachment));
        }
        return true;
    }

    // Resolves a picture's atlas region by the attachment's name, then works out its quad and
    // texture coordinates once, so that drawing only has to transform finished corners. The size,
    // position and rotation in `a` must be set before the call.
    bool region(RegionAttachment& a, const std::string& where) {
        const AtlasRegion* r = out.atlas_.findRegion(a.name);
        if (!r) return fail(where + ": no atlas region '" + a.name + "'");
        // The original size divides the attachment's size below, so zero must not get through.
        if (r->origWidth <= 0 || r->origHeight <= 0)
            return fail(where + ": atlas region '" + a.name + "' is empty");
        // The index is the distance from the start of the region vector, so findRegion must return
        // a pointer into that same vector.
        a.region = static_cast<int>(r - out.atlas_.regions().data());
        const AtlasPage& page = out.atlas_.pages()[static_cast<size_t>(r->page)];

        // The packed pixels may be a trimmed part of the original picture: place them where they
        // sat in it, with the picture stretched to the attachment's width and height.
        float sx = a.width / static_cast<float>(r->origWidth);
        // Example along x: a 50 pixel wide original shown 100 wide gives sx = 2. With 5 pixels
        // trimmed on the left and 40 kept, left is -50 + 5 * 2 = -40 and right is -40 + 40 * 2 =
        // 40.
        float sy = a.height / static_cast<float>(r->origHeight);
        float left = -a.width / 2 + static_cast<float>(r->offsetX) * sx;
        // The y offset counts up from the original picture's bottom edge, in line with the y-up
        // space.
        float bottom = -a.height / 2 + static_cast<float>(r->offsetY) * sy;
        float right = left + static_cast<float>(r->width) * sx;
        float top = bottom + static_cast<float>(r->height) * sy;
        float rad = a.rotation * std::numbers::pi_v<float> / 180;
        float c = std::cos(rad), s = std::sin(rad);
        Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        // Turns each corner about the picture's centre first and then moves it to (a.x, a.y); the
        // other way round would swing the picture around the bone. At 90 degrees the local point
        // (10, 0) ends up at (a.x, a.y + 10).
        for (int i = 0; i < 4; ++i)
            a.corners[i] = {c * local[i].x - s * local[i].y + a.x, s * local[i].x + c * local[i].y + a.y};

        // Pixels become fractions of the page: x = 32 and width 64 on a page 256 wide give u0 =
        // 0.125 and u1 = 0.375.
        float u0 = static_cast<float>(r->x) / static_cast<float>(page.width);
        float u1 = static_cast<float>(r->x + r->width) / static_cast<float>(page.width);
        float v0 = static_cast<float>(r->y) / static_cast<float>(page.height);
        float v1 = static_cast<float>(r->y + r->height) / static_cast<float>(page.height);
        // Texture v grows downwards while the corners' y grows upwards, so the two lower corners
        // take v1, the region's bottom edge. The order must match `corners`, because drawing pairs
        // the two arrays by index.
        a.uvs[0] = {u0, v1};
        a.uvs[1] = {u1, v1};
        a.uvs[2] = {u1, v0};
        a.uvs[3] = {u0, v0};
        return true;
    }

    // A bounding-box attachment: `vertexCount` points given as x, y pairs in `vertices`. Weighted
    // vertices (a longer list) are outside the subset and skipped, leaving `hit.outline` empty.
    bool hitArea(const json& a, RegionAttachment& hit, const std::string& where) {
        hit.hitArea = true;
        auto count = a.find("vertexCount");
        auto vertices = a.find("vertices");
        if (count == a.end() || !count->is_number_integer() || count->get<long long>() < 3)
            return fail(where + ": a bounding box needs a 'vertexCount' of 3 or more");
        if (vertices == a.end() || !vertices->is_array())
            return fail(where + ": a bounding box has no 'vertices'");
        const auto n = static_cast<size_t>(count->get<long long>());
        // Plain vertices need exactly two numbers a point. With a vertexCount of 4, a list of 8 is
        // read, 12 counts as weighted and is skipped, and 6 is an error.
        if (vertices->size() != 2 * n) {
            if (vertices->size() > 2 * n) {
                skipped(where + " with weighted vertices");
                return true;
            }
            return fail(where + ": fewer 'vertices' than 'vertexCount' points");
        }
        for (size_t i = 0; i < n; ++i) {
            const json& x = (*vertices)[2 * i];
            const json& y = (*vertices)[2 * i + 1];
            if (!x.is_number() || !y.is_number() || !std::isfinite(x.get<double>()) ||
                !std::isfinite(y.get<double>()))
                return fail(where + ": a vertex is not a number");
            hit.outline.push_back({static_cast<float>(x.get<double>()), static_cast<float>(y.get<double>())});
        }
        return true;
    }

    // Fills each slot's attachment list from the "default" skin. A position in that list is the
    // attachment index that setup poses and attachment keys store, so this must finish before
    // either is resolved.
    bool skins(const json& root) {
        auto it = root.find("skins");
        if (it == root.end()) return true;
        if (!it->is_object()) return fail("'skins' is not an object");
        for (auto& [skinName, skin] : it->items()) {
            if (skinName != "default") {
                skipped("skin '" + skinName + "'");
                continue;
            }
            if (!skin.is_object()) return fail("skin 'default' is not an object");
            for (auto& [slotName, attachments] : skin.items()) {
                int slot = out.findSlot(slotName);
                if (slot < 0) return fail("skin names unknown slot '" + slotName + "'");
                if (!attachments.is_object()) return fail("skin slot '" + slotName + "' is not an object");
                SlotData& sd = out.slots_[static_cast<size_t>(slot)];
                // The JSON library keeps object members sorted by key, so attachment indexes
                // follow the order of the names and not their order in the file.
                for (auto& [name, a] : attachments.items()) {
                    std::string where = "attachment '" + slotName + "/" + name + "'";
                    if (!a.is_object()) return fail(where + " is not an object");
                    std::string type = "region";
                    if (!string(a, "type", type, where)) return false;
                    // Hit areas share the list with pictures, so a slot shows one or the other
                    // through the same index. They have no atlas region, which is why they bypass
                    // region() and the size check.
                    if (type == "boundingbox") {
                        RegionAttachment hit;
                        hit.name = name;
                        if (!hitArea(a, hit, where)) return false;
                        // An empty outline means that hitArea() skipped weighted vertices; such an
                        // attachment is not stored.
                        if (!hit.outline.empty()) sd.attachments.push_back(std::move(hit));
                        continue;
                    }
                    if (type != "region") {
                        skipped(where + " of type '" + type + "'");
                        continue;
                    }
                    RegionAttachment ra;
                    ra.name = name;
                    if (!number(a, "x", ra.x, where) || !number(a, "y", ra.y, where) ||
                        !number(a, "rotation", ra.rotation, where) || !number(a, "width", ra.width, where) ||
                        !number(a, "height", ra.height, where))
                        return false;
                    // Width and height default to 0, so leaving either out of the file is an error
                    // as well.
                    if (ra.width <= 0 || ra.height <= 0) return fail(where + " has no size");
                    if (!region(ra, where)) return false;
                    sd.attachments.push_back(std::move(ra));
                }
            }
        }
        return true;
    }

    // Second half of slots(): turns the remembered names into indexes now that the attachments are
    // loaded. names[i] belongs to slots_[i], and an empty name leaves the slot at -1, showing
    // nothing.
    bool setupAttachments(const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty()) continue;
            SlotData& s = out.slots_[i];
            s.attachment = s.findAttachment(names[i]);
            if (s.attachment < 0)
                return fail("slot '" + s.name + "': no attachment '" + names[i] + "' in the skin");
        }
        return true;
    }

    // Reads the common fields of a key: its time (ascending) and its curve.
    bool keyTime(const json& k, float& time, float previous, const std::string& where) {
        if (!k.is_object()) return fail(where + ": a key is not an object");
        time = 0;
        if (!number(k, "time", time, where)) return false;
        // Equal times are accepted. A missing time counts as 0, so it passes only while no earlier
        // key has a time above 0.
        if (time < 0 || time < previous) return fail(where + ": key times must ascend from 0");
        return true;
    }

    // A curve of another form, such as Bezier control points, is logged and its key then moves
    // linearly, so the animation still plays with its key values intact.
    bool curve(const json& k, KeyCurve& c, const std::string& where) {
        c = KeyCurve::Linear;
        auto it = k.find("curve");
        if (it == k.end()) return true;
        if (it->is_string() && *it == "stepped")
            c = KeyCurve::Stepped;
        else if (!(it->is_string() && *it == "linear"))
            skipped(where + ": curve other than linear or stepped");
        return true;
    }

    // Reads one rotate, translate or scale track of a bone into `anim`. Other kinds are skipped
    // and count as success, so the rest of the animation still loads.
    bool boneTimeline(SkeletonAnimation& anim, int bone, const std::string& kind, const json& keys,
                      const std::string& where) {
        BoneTimeline t;
        t.bone = bone;
        // The value for a component missing from a key must leave the setup pose unchanged: 0 for
        // an angle or offset, which is added, and 1 for a scale, which multiplies. A scale key
        // with only "x": 2 therefore reads as (2, 1).
        float dx = 0, dy = 0;
        const char* kx = "x";
        if (kind == "rotate") {
            t.kind = BoneTimeline::Kind::Rotate;
            kx = "angle";
        } else if (kind == "translate") {
            t.kind = BoneTimeline::Kind::Translate;
        } else if (kind == "scale") {
            t.kind = BoneTimeline::Kind::Scale;
            dx = dy = 1;
        } else {
            skipped(where + ": '" + kind + "' timeline");
            return true;
        }
        if (!keys.is_array()) return fail(where + ": '" + kind + "' is not an array");
        float previous = 0;
        for (const json& k : keys) {
            BoneKey key;
            key.value = {dx, dy};
            // keyTime() has to come first, because it checks that the key is an object before the
            // other readers search it. Rotation keeps its angle in x and has no y to read.
            if (!keyTime(k, key.time, previous, where) || !number(k, kx, key.value.x, where) ||
                (t.kind != BoneTimeline::Kind::Rotate && !number(k, "y", key.value.y, where)) ||
                !curve(k, key.curve, where))
                return false;
            previous = key.time;
            // The duration becomes the latest key time over all the animation's timelines,
            // whichever is read first.
            anim.duration = std::max(anim.duration, key.time);
            t.keys.push_back(key);
        }
        // A timeline without keys is dropped, which keeps the promise that a stored one has at
        // least one key.
        if (!t.keys.empty()) anim.boneTimelines.push_back(std::move(t));
        return true;
    }

    bool attachmentTimeline(SkeletonAnimation& anim, int slot, const json& keys, const std::string& where) {
        if (!keys.is_array()) return fail(where + ": 'attachment' is not an array");
        AttachmentTimeline t;
        t.slot = slot;
        const SlotData& sd = out.slots_[static_cast<size_t>(slot)];
        float previous = 0;
        for (const json& k : keys) {
            AttachmentKey key;
            if (!keyTime(k, key.time, previous, where)) return false;
            auto it = k.find("name");
            // A missing or null name is a valid key that hides the slot: the attachment stays at
            // -1. A name that the slot does not have is an error instead.
            if (it != k.end() && !it->is_null()) {
                if (!it->is_string()) return fail(where + ": 'name' is not a string");
                key.attachment = sd.findAttachment(it->get<std::string>());
                if (key.attachment < 0)
                    return fail(where + ": no attachment '" + it->get<std::string>() + "'");
            }
            previous = key.time;
            anim.duration = std::max(anim.duration, key.time);
            t.keys.push_back(key);
        }
        if (!t.keys.empty()) anim.attachmentTimelines.push_back(std::move(t));
        return true;
    }

    // Reads each animation's "bones" and "slots" groups, which share one nested loop because both
    // map a target name to its timelines. Targets are resolved to indexes here, so playback needs
    // no name lookups.
    bool animations(const json& root) {
        auto it = root.find("animations");
        if (it == root.end()) return true;
        if (!it->is_object()) return fail("'animations' is not an object");
        for (auto& [name, a] : it->items()) {
            std::string where = "animation '" + name + "'";
            if (!a.is_object()) return fail(where + " is not an object");
            SkeletonAnimation anim;
            anim.name = name;
            for (auto& [part, content] : a.items()) {
                if (part != "bones" && part != "slots") {
                    skipped(where + ": '" + part + "'");
                    continue;
                }
                if (!content.is_object()) return fail(where + ": '" + part + "' is not an object");
                bool isBones = part == "bones";
                for (auto& [target, timelines] : content.items()) {
                    std::string at = where + " " + (isBones ? "bone" : "slot") + " '" + target + "'";
                    // An unknown target fails the whole skeleton, whereas an unsupported timeline
                    // kind on a known target is only skipped.
                    int index = isBones ? out.findBone(target) : out.findSlot(target);
                    if (index < 0) return fail(at + " does not exist");
                    if (!timelines.is_object()) return fail(at + " is not an object");
                    for (auto& [kind, keys] : timelines.items()) {
                        bool ok = true;
                        if (isBones)
                            ok = boneTimeline(anim, index, kind, keys, at);
                        else if (kind == "attachment")
                            ok = attachmentTimeline(anim, index, keys, at);
                        else
                            skipped(at + ": '" + kind + "' timeline");
                        if (!ok) return false;
                    }
                }
            }
            out.animations_.push_back(std::move(anim));
        }
        return true;
    }

    // Runs all stages and stops at the first that fails, leaving the reason in `error`.
    bool read(std::string_view text, std::string_view atlasText) {
        std::string atlasError;
        out.atlas_ = Atlas::parse(atlasText, source, &atlasError);
        // An atlas that comes out empty counts as a failure, even for a skeleton that shows no
        // pictures.
        if (out.atlas_.empty()) return fail("its atlas: " + atlasError);
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line tests.
        json root = json::parse(text, nullptr, false);
        if (root.is_discarded()) return fail("not valid JSON");
        if (!root.is_object()) return fail("not a JSON object");
        std::vector<std::string> setupNames;
        // The && chain fixes the order: slots need bones, skins need slots, and setup attachments
        // and animations need the skin's attachments.
        return bones(root) && slots(root, setupNames) && skins(root) && setupAttachments(setupNames) &&
               animations(root);
    }
};

int SlotData::findAttachment(std::string_view name) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == name) return static_cast<int>(i);
    return -1;
}

// Never returns null. The single failure line is logged here, with the first error the reader
// recorded.
RefPtr<SkeletonData> SkeletonData::parse(std::string_view json, std::string_view atlasText,
                                         std::string_view source) {
    auto data = makeRef<SkeletonData>();
    SkeletonReader reader{source, *data, {}};
    if (!reader.read(json, atlasText)) {
        logLine("skeleton", "malformed " + std::string(source) + ": " + reader.error + "; showing nothing");
        return makeEmpty();
    }
    return data;
}

// Stops at the first file that cannot be read, so one line is logged even when both are missing.
// The JSON path also serves as the name in later messages.
RefPtr<SkeletonData> SkeletonData::load(const std::string& jsonFile, const std::string& atlasFile) {
    std::string texts[2];
    const std::string* files[2] = {&jsonFile, &atlasFile};
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(*files[i], std::ios::binary);
        std::ostringstream s;
        if (in) s << in.rdbuf();
        // Only the input stream is tested. An empty file therefore counts as read and is left for
        // parse() to judge.
        if (!in || in.bad()) {
            logLine("skeleton", "missing " + *files[i] + "; showing nothing");
            return makeEmpty();
        }
        texts[i] = std::move(s).str();
    }
    return parse(texts[0], texts[1], jsonFile);
}

RefPtr<SkeletonData> SkeletonData::makeEmpty() { return makeRef<SkeletonData>(); }

// Also used while reading, when it covers only the bones stored so far; bones() depends on that
// for its duplicate and parent checks.
int SkeletonData::findBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer refers to an element of this object, so a caller must keep the SkeletonData alive
// while using it.
const SkeletonAnimation* SkeletonData::findAnimation(std::string_view name) const {
    for (const SkeletonAnimation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

} // namespace kit
