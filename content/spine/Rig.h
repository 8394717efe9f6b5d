// A skeleton under construction: bones, slots, the pictures (parts) each slot can show and the
// animations, all given in setup-pose skeleton space (y up, the root at 0,0). From it come the
// three files the engine reads: the JSON skeleton, the atlas text and the packed atlas page.
#pragma once

#include "Content.h"
#include "gfx/Draw.h"

#include <cairo.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace content::spine {

// One key of a bone timeline: rotate uses x (degrees anticlockwise); translate and scale x, y.
struct Key {
    double time = 0;
    double x = 0, y = 0;
    bool stepped = false;
};

// One key of an attachment timeline; an empty name hides the slot.
struct Swap {
    double time = 0;
    std::string name;
};

struct Animation {
    std::string name;
    // bone → kind ("rotate", "translate", "scale") → keys
    std::map<std::string, std::map<std::string, std::vector<Key>>> bones;
    // slot → keys
    std::map<std::string, std::vector<Swap>> slots;

    Animation& rotate(const std::string& bone, std::vector<Key> keys);
    Animation& translate(const std::string& bone, std::vector<Key> keys);
    Animation& scale(const std::string& bone, std::vector<Key> keys);
    Animation& swap(const std::string& slot, std::vector<Swap> keys);
};

// Draws a part around (0, 0), cairo's y down, within its picture's half size.
using PartDraw = std::function<void(cairo_t*)>;

class Rig {
public:
    // A bone whose origin is at (x, y) in setup skeleton space (not relative to the parent).
    void bone(const std::string& name, const std::string& parent, double x, double y, double length = 0);
    // A slot on a bone; slots are drawn in the order they are added.
    void slot(const std::string& name, const std::string& bone);
    // A picture the slot can show, w x h pixels, centred at (cx, cy) in setup skeleton space. The
    // first part given to a slot is its setup attachment unless `hidden` is set. The attachment
    // and its atlas region share the name.
    void part(const std::string& slot, const std::string& name, int w, int h, double cx, double cy,
              PartDraw draw, bool hidden = false);
    // A picture already given to another slot, shown by this one centred at (cx, cy); the page
    // holds it once.
    void reuse(const std::string& slot, const std::string& name, double cx, double cy, bool hidden = false);
    // A hit area of the slot (a bounding-box attachment, never drawn): the rectangle x0..x1,
    // y0..y1 in setup skeleton space, shown from the setup pose on. The engine tests touches and
    // overlaps against the hit areas instead of the pictures.
    void hitArea(const std::string& slot, const std::string& name, double x0, double y0, double x1,
                 double y1);
    Animation& animation(const std::string& name);

    // The JSON skeleton text.
    Bytes json() const;
    // The atlas text naming `pageName`; packs the page on first use.
    Bytes atlas(const std::string& pageName);
    // The packed atlas page as PNG.
    Bytes page();
    // Draws the setup pose with the skeleton's origin at (x, y) of the cairo surface, scaled by
    // `scale` (portraits, review sheets).
    void drawSetupPose(cairo_t* cr, double x, double y, double scale) const;
    // Axis-aligned bounds of the setup pose's pictures (not its hit areas) in skeleton space:
    // x0, y0, x1, y1.
    std::array<double, 4> setupBounds() const;

private:
    struct Bone {
        std::string name, parent;
        double x, y, length; // absolute setup position
    };
    struct Picture {
        std::string name;
        int w, h;
        PartDraw draw;
        int px = 0, py = 0; // top-left in the page, after packing
    };
    struct Attachment {
        std::string name;
        std::string picture;         // empty for a hit area
        double cx, cy;               // absolute setup centre
        std::array<double, 4> hit{}; // a hit area's x0, y0, x1, y1 in setup skeleton space
    };
    struct Slot {
        std::string name, bone, setup;
        std::vector<Attachment> attachments;
    };

    const Bone& boneNamed(const std::string& name) const;
    const Picture& pictureNamed(const std::string& name) const;
    void pack();

    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Picture> pictures_;
    std::vector<Animation> animations_;
    int pageW_ = 0, pageH_ = 0;
    bool packed_ = false;
};

} // namespace content::spine
