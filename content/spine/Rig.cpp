/*
 * Collects bones, slots, pictures and animations call by call, then turns them into skeleton JSON,
 * an atlas text and a PNG page that have to agree with one another. Positions come in as absolute
 * rig coordinates with y pointing up, and json() makes them relative to their bones only when
 * writing. The atlas and the page share one packing, made by whichever is asked for first, so
 * every picture has to be added before that. Names tie everything together, and a lookup that
 * fails aborts the process. The setup pose is drawn and measured straight from the same pictures
 * and needs no packing.
 */
#include "spine/Rig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace content::spine {

namespace {

using Json = nlohmann::ordered_json;

// Pages are powers of two up to this width. Pictures are kept `kGap` pixels apart so linear
// filtering never pulls in a neighbour's edge.
constexpr int kMaxPageWidth = 2048;
constexpr int kGap = 2;

// Two decimals are plenty for points and degrees, and keep the files small and stable.
double tidy(double v, double unit = 0.01) {
    double r = std::round(v / unit) * unit;
    // A tiny negative such as -0.004 rounds to minus zero, which compares equal to 0; returning a
    // plain 0.0 keeps "-0.0" out of the JSON.
    return r == 0 ? 0.0 : r;
}

// Being noreturn lets the lookups below end in this call without returning a value.
[[noreturn]] void rigError(const std::string& what) {
    std::fprintf(stderr, "[content] skeleton rig: %s\n", what.c_str());
    std::abort();
}

} // namespace

// Setting the same kind of keys again for a bone replaces the earlier ones. The bone's name is
// checked only when json() runs. Returning the animation lets calls be chained.
Animation& Animation::rotate(const std::string& bone, std::vector<Key> keys) {
    bones[bone]["rotate"] = std::move(keys);
    return *this;
}
Animation& Animation::translate(const std::string& bone, std::vector<Key> keys) {
    bones[bone]["translate"] = std::move(keys);
    return *this;
}
Animation& Animation::scale(const std::string& bone, std::vector<Key> keys) {
    bones[bone]["scale"] = std::move(keys);
    return *this;
}
// A key with an empty name clears the slot from that time on; json() writes it as null.
Animation& Animation::swap(const std::string& slot, std::vector<Swap> keys) {
    slots[slot] = std::move(keys);
    return *this;
}

// The parent must already be there, so the list always has parents ahead of their children. Both x
// and y are absolute, not offsets from the parent.
void Rig::bone(const std::string& name, const std::string& parent, double x, double y, double length) {
    if (!parent.empty()) boneNamed(parent);
    bones_.push_back({name, parent, x, y, length});
}

// The order of these calls is the drawing order: later slots are painted over earlier ones.
void Rig::slot(const std::string& name, const std::string& bone) {
    boneNamed(bone);
    slots_.push_back({name, bone, {}, {}});
}

// Picture names are unique across the whole rig, not just within a slot, because the atlas and all
// lookups go by name alone. The picture is stored first since reuse() looks it up.
void Rig::part(const std::string& slot, const std::string& name, int w, int h, double cx, double cy,
               PartDraw draw, bool hidden) {
    for (const Picture& p : pictures_)
        if (p.name == name) rigError("picture '" + name + "' drawn twice; reuse it");
    pictures_.push_back({name, w, h, std::move(draw)});
    reuse(slot, name, cx, cy, hidden);
}

void Rig::reuse(const std::string& slotName, const std::string& name, double cx, double cy, bool hidden) {
    pictureNamed(name);
    for (Slot& s : slots_) {
        if (s.name != slotName) continue;
        s.attachments.push_back({name, name, cx, cy});
        // Only a slot's first attachment can become its resting picture here. If that one is
        // hidden, parts added after it do not show at rest and appear only through a swap.
        if (s.setup.empty() && !hidden && s.attachments.size() == 1) s.setup = name;
        return;
    }
    rigError("no slot '" + slotName + "'");
}

void Rig::hitArea(const std::string& slotName, const std::string& name, double x0, double y0, double x1,
                  double y1) {
    // Written as a negation so that NaN corners are refused along with empty or reversed ones.
    if (!(x0 < x1 && y0 < y1)) rigError("hit area '" + name + "' is empty");
    for (Slot& s : slots_) {
        if (s.name != slotName) continue;
        // The empty picture name is what marks an attachment as a hit area in json() and in the
        // drawing code.
        s.attachments.push_back({name, "", (x0 + x1) / 2, (y0 + y1) / 2, {x0, y0, x1, y1}});
        if (s.setup.empty()) s.setup = name;
        return;
    }
    rigError("no slot '" + slotName + "'");
}

Animation& Rig::animation(const std::string& name) {
    animations_.push_back({name, {}, {}});
    return animations_.back();
}

const Rig::Bone& Rig::boneNamed(const std::string& name) const {
    for (const Bone& b : bones_)
        if (b.name == name) return b;
    rigError("no bone '" + name + "'");
}

const Rig::Picture& Rig::pictureNamed(const std::string& name) const {
    for (const Picture& p : pictures_)
        if (p.name == name) return p;
    rigError("no picture '" + name + "'");
}

// The ordered JSON type keeps keys as inserted, so the same rig gives the same text each time.
Bytes Rig::json() const {
    Json root;
    Json bones = Json::array();
    for (const Bone& b : bones_) {
        Json j;
        j["name"] = b.name;
        double px = 0, py = 0;
        if (!b.parent.empty()) {
            j["parent"] = b.parent;
            const Bone& p = boneNamed(b.parent);
            px = p.x;
            py = p.y;
        }
        // Bones carry no resting rotation or scale, so a plain subtraction gives the local offset:
        // a parent at (10, 40) and a child at (10, 65) give (0, 25).
        j["x"] = tidy(b.x - px);
        j["y"] = tidy(b.y - py);
        if (b.length > 0) j["length"] = tidy(b.length);
        bones.push_back(std::move(j));
    }
    root["bones"] = std::move(bones);

    Json slots = Json::array();
    Json skin = Json::object();
    for (const Slot& s : slots_) {
        Json j;
        j["name"] = s.name;
        j["bone"] = s.bone;
        if (!s.setup.empty()) j["attachment"] = s.setup;
        slots.push_back(std::move(j));
        const Bone& b = boneNamed(s.bone);
        Json atts = Json::object();
        for (const Attachment& a : s.attachments) {
            if (a.picture.empty()) {
                // The rectangle's corners anticlockwise from the lower left, in the bone's space.
                const double x0 = a.hit[0] - b.x, y0 = a.hit[1] - b.y, x1 = a.hit[2] - b.x,
                             y1 = a.hit[3] - b.y;
                Json vertices = Json::array();
                // With the bone at (10, 20), a hit area from (0, 0) to (30, 50) becomes -10,-20,
                // 20,-20, 20,30, -10,30.
                for (double v : {x0, y0, x1, y0, x1, y1, x0, y1})
                    vertices.push_back(tidy(v));
                atts[a.name] =
                    Json{{"type", "boundingbox"}, {"vertexCount", 4}, {"vertices", std::move(vertices)}};
                continue;
            }
            const Picture& p = pictureNamed(a.picture);
            // The position is the picture's centre seen from the bone. No path is written, so the
            // atlas region is found by the attachment's name, which reuse() keeps equal to the
            // picture's.
            atts[a.name] =
                Json{{"x", tidy(a.cx - b.x)}, {"y", tidy(a.cy - b.y)}, {"width", p.w}, {"height", p.h}};
        }
        skin[s.name] = std::move(atts);
    }
    root["slots"] = std::move(slots);
    root["skins"] = Json{{"default", std::move(skin)}};

    Json anims = Json::object();
    for (const Animation& a : animations_) {
        Json ja = Json::object();
        if (!a.bones.empty()) {
            Json jb = Json::object();
            for (const auto& [bone, timelines] : a.bones) {
                // Called only for its check: an unknown bone aborts here.
                boneNamed(bone);
                Json jt = Json::object();
                for (const auto& [kind, keys] : timelines) {
                    Json jk = Json::array();
                    for (const Key& k : keys) {
                        // Times need the finer unit: a thirtieth of a second stays 0.0333 instead
                        // of becoming 0.03.
                        Json key{{"time", tidy(k.time, 0.0001)}};
                        if (kind == "rotate") {
                            key["angle"] = tidy(k.x);
                        } else {
                            // Translate and scale keys share this branch, and a scale of 1.0125
                            // would lose its fraction at two decimals.
                            key["x"] = tidy(k.x, 0.0001);
                            key["y"] = tidy(k.y, 0.0001);
                        }
                        if (k.stepped) key["curve"] = "stepped";
                        jk.push_back(std::move(key));
                    }
                    jt[kind] = std::move(jk);
                }
                jb[bone] = std::move(jt);
            }
            ja["bones"] = std::move(jb);
        }
        if (!a.slots.empty()) {
            Json js = Json::object();
            for (const auto& [slotName, swaps] : a.slots) {
                const Slot* slot = nullptr;
                for (const Slot& s : slots_)
                    if (s.name == slotName) slot = &s;
                if (!slot) rigError("animation '" + a.name + "' swaps unknown slot '" + slotName + "'");
                Json jk = Json::array();
                for (const Swap& k : swaps) {
                    Json key{{"time", tidy(k.time, 0.0001)}};
                    if (k.name.empty()) {
                        key["name"] = nullptr;
                    } else {
                        // The name has to belong to this very slot; hit areas count as well as
                        // pictures.
                        bool known = std::any_of(slot->attachments.begin(), slot->attachments.end(),
                                                 [&](const Attachment& at) { return at.name == k.name; });
                        if (!known) rigError("slot '" + slotName + "' has no attachment '" + k.name + "'");
                        key["name"] = k.name;
                    }
                    jk.push_back(std::move(key));
                }
                js[slotName] = Json{{"attachment", std::move(jk)}};
            }
            ja["slots"] = std::move(js);
        }
        anims[a.name] = std::move(ja);
    }
    root["animations"] = std::move(anims);

    std::string text = root.dump(1, '\t') + "\n";
    return Bytes(text.begin(), text.end());
}

// Runs once. The guard makes atlas() and page() agree whichever comes first, but a picture added
// afterwards gets no place.
void Rig::pack() {
    if (packed_) return;
    packed_ = true;
    // Sorting pointers leaves the pictures themselves in the order they were added, which the
    // atlas and the page follow.
    std::vector<Picture*> order;
    for (Picture& p : pictures_)
        order.push_back(&p);
    // Tallest first (ties by width, then name) fills shelves evenly and is the same every run.
    std::sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) {
        if (a->h != b->h) return a->h > b->h;
        if (a->w != b->w) return a->w > b->w;
        return a->name < b->name;
    });
    // Shelves across a page of the given width; answers the height used (0 if a picture is wider).
    auto shelves = [&](int width, bool place) {
        int x = kGap, y = kGap, shelf = 0;
        for (Picture* p : order) {
            // Both side gaps count, so a 256 page takes pictures up to 252 wide. This also means a
            // picture starting a fresh shelf always fits on it.
            if (p->w + 2 * kGap > width) return 0;
            if (x + p->w + kGap > width) {
                x = kGap;
                y += shelf + kGap;
                shelf = 0;
            }
            if (place) {
                p->px = x;
                p->py = y;
            }
            x += p->w + kGap;
            shelf = std::max(shelf, p->h);
        }
        // A single picture 60 high uses 2 + 60 + 2 = 64.
        return y + shelf + kGap;
    };
    auto pow2 = [](int v) {
        int p = 64;
        while (p < v)
            p *= 2;
        return p;
    };
    // The power-of-two page of least area that holds everything; the squarer one on a tie.
    long best = 0;
    // Pictures of 200x100 and 100x80 need two shelves at width 256, using 186 and so a 256x256
    // page. At width 512 they share one shelf, using 104 and so 512x128. The areas tie, and the
    // squarer 256x256 stays.
    for (int width = 256; width <= kMaxPageWidth; width *= 2) {
        int used = shelves(width, false);
        if (used == 0) continue;
        int height = pow2(used);
        long area = static_cast<long>(width) * height;
        if (best == 0 || area < best ||
            (area == best && std::max(width, height) < std::max(pageW_, pageH_))) {
            best = area;
            pageW_ = width;
            pageH_ = height;
        }
    }
    if (best == 0) rigError("a picture is wider than the widest page");
    // The trial passes only measured; this one stores the positions for the chosen width.
    shelves(pageW_, true);
}

Bytes Rig::atlas(const std::string& pageName) {
    pack();
    std::string t = "\n" + pageName + "\n";
    t += "size: " + std::to_string(pageW_) + "," + std::to_string(pageH_) + "\n";
    t += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const Picture& p : pictures_) {
        std::string w = std::to_string(p.w), h = std::to_string(p.h);
        t += p.name + "\n";
        t += "  rotate: false\n";
        t += "  xy: " + std::to_string(p.px) + ", " + std::to_string(p.py) + "\n";
        t += "  size: " + w + ", " + h + "\n";
        // Pictures are neither trimmed nor turned, so the original size equals the packed size and
        // the offset is zero.
        t += "  orig: " + w + ", " + h + "\n";
        t += "  offset: 0, 0\n";
        t += "  index: -1\n";
    }
    return Bytes(t.begin(), t.end());
}

Bytes Rig::page() {
    pack();
    gfx::Canvas canvas(pageW_, pageH_);
    cairo_t* cr = canvas.cr();
    for (const Picture& p : pictures_) {
        cairo_save(cr);
        // The clip keeps a picture that paints past its own box from spilling onto its neighbours.
        cairo_rectangle(cr, p.px, p.py, p.w, p.h);
        cairo_clip(cr);
        // Draw functions work around the picture's centre, the same point that cx and cy place in
        // the rig.
        cairo_translate(cr, p.px + p.w / 2.0, p.py + p.h / 2.0);
        cairo_new_path(cr);
        p.draw(cr);
        cairo_restore(cr);
    }
    return canvas.png();
}

void Rig::drawSetupPose(cairo_t* cr, double x, double y, double scale) const {
    for (const Slot& s : slots_) {
        if (s.setup.empty()) continue;
        for (const Attachment& a : s.attachments) {
            if (a.name != s.setup || a.picture.empty()) continue;
            cairo_save(cr);
            // The rig's origin lands on (x, y), and the minus turns y up into cairo's y down: at
            // (100, 200) with scale 2, a centre of (10, 30) lands on (120, 140).
            cairo_translate(cr, x + a.cx * scale, y - a.cy * scale);
            cairo_scale(cr, scale, scale);
            // Cairo's save and restore do not cover the current path, so leftovers from an earlier
            // drawing are dropped here.
            cairo_new_path(cr);
            pictureNamed(a.picture).draw(cr);
            cairo_restore(cr);
        }
    }
}

// Gives left, bottom, right and top in rig units with y up, from whole picture boxes rather than
// painted pixels. A 40x60 picture centred on (0, 30) gives -20, 0, 20, 60.
std::array<double, 4> Rig::setupBounds() const {
    // Starts inside out so the first picture sets all four sides; if no picture shows at rest,
    // these values come back unchanged.
    std::array<double, 4> b{1e9, 1e9, -1e9, -1e9};
    for (const Slot& s : slots_) {
        for (const Attachment& a : s.attachments) {
            if (a.name != s.setup || a.picture.empty()) continue;
            const Picture& p = pictureNamed(a.picture);
            b[0] = std::min(b[0], a.cx - p.w / 2.0);
            b[1] = std::min(b[1], a.cy - p.h / 2.0);
            b[2] = std::max(b[2], a.cx + p.w / 2.0);
            b[3] = std::max(b[3], a.cy + p.h / 2.0);
        }
    }
    return b;
}

} // namespace content::spine
