// A skeleton as loaded from its JSON file and atlas: bones, slots, the default skin's region
// attachments and the animations. Immutable once read and shared by every node showing it.
// Angles here are degrees anticlockwise, as skeleton files write them (nodes turn clockwise).
// The subset we read (and our content writes) is documented in docs/content.md (skeletons).
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct BoneData {
    std::string name;
    int parent = -1; // index of an earlier bone; -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

// A picture fixed to a bone: a width x height rectangle centred at (x, y) in the bone's space,
// turned by `rotation`, showing the atlas region of the same name. Or, when `hitArea` is set (a
// "boundingbox" attachment in the file), no picture: a polygon in the bone's space that outlines
// where the skeleton answers touches and overlaps, for skeletons whose pictures reach further
// than what should be hit (parts hidden behind something drawn in front).
struct RegionAttachment {
    std::string name;
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
    int region = -1; // index into the atlas's regions; -1 for a hit area
    Vec2 corners[4]; // attachment-space quad after trimming: lower-left, lower-right, upper-right, upper-left
    Vec2 uvs[4];     // matching texture coordinates in the page, (0,0) top-left
    bool hitArea = false;
    std::vector<Vec2> outline; // a hit area's polygon, bone space
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;                       // setup attachment, index into `attachments`; -1 = none
    Color4B color;                             // straight (not premultiplied) tint
    std::vector<RegionAttachment> attachments; // the default skin's attachments for this slot
    // Attachment index by name; -1 when the slot has none of that name.
    int findAttachment(std::string_view name) const;
};

class SkeletonData : public Ref {
public:
    // Reads a skeleton from its JSON and atlas texts; `source` names them in log lines. Anything
    // malformed logs one line and gives an empty skeleton (no bones, slots or animations).
    static RefPtr<SkeletonData> parse(std::string_view json, std::string_view atlasText,
                                      std::string_view source);
    // Reads the two files (paths as the file system takes them). A missing file logs one line and
    // gives an empty skeleton, as does a malformed one.
    static RefPtr<SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile);
    // An empty skeleton, as given for a missing or malformed file.
    static RefPtr<SkeletonData> makeEmpty();

    const std::vector<BoneData>& bones() const { return bones_; }
    // Slots in draw order (first drawn first).
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<SkeletonAnimation>& animations() const { return animations_; }
    const Atlas& atlas() const { return atlas_; }
    bool empty() const { return bones_.empty(); }

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const SkeletonAnimation* findAnimation(std::string_view name) const;

private:
    friend struct SkeletonReader;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<SkeletonAnimation> animations_;
    Atlas atlas_;
};

} // namespace kit
