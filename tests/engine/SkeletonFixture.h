// A small skeleton shared by the skeleton tests: an arm on the root, a hand on the arm.
//   root ── body (40 x 20 picture)
//    └ arm (x 10, turned 90° anticlockwise) ── hand (x 20 along the arm, scaleX 2) ── fist / open
// Animations: "wave" (2 s: linear and stepped rotation, translation, attachment swaps),
// "grow" (0.5 s: scale of the hand), "spin" (1 s: rotation across the ±180° seam).
#pragma once

#include "engine/skeleton/SkeletonData.h"

namespace skeleton_fixture {

inline constexpr const char* kJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 90, "length": 20},
    {"name": "hand", "parent": "arm", "x": 20, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "hand", "attachment": "fist", "color": "ff000080"}
  ],
  "skins": {"default": {
    "body": {"body": {"width": 40, "height": 20}},
    "hand": {"fist": {"width": 5, "height": 10}, "open": {"width": 5, "height": 10, "x": 1}}
  }},
  "animations": {
    "wave": {
      "bones": {"arm": {
        "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "stepped"}, {"time": 2, "angle": 0}],
        "translate": [{"time": 0}, {"time": 2, "x": 10, "y": -4}]
      }},
      "slots": {"hand": {"attachment": [{"time": 0, "name": "open"}, {"time": 1.5, "name": null}]}}
    },
    "grow": {"bones": {"hand": {"scale": [{"time": 0}, {"time": 0.5, "x": 1.5, "y": 0.5}]}}},
    "spin": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}}
  }
})";

// "open" is trimmed: 4 x 8 packed pixels from a 10 x 10 picture, 2 from the left, 1 from the bottom.
inline constexpr const char* kAtlas = R"(
test.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
fist
  rotate: false
  xy: 40, 0
  size: 10, 10
  orig: 10, 10
  offset: 0, 0
  index: -1
open
  rotate: false
  xy: 50, 0
  size: 4, 8
  orig: 10, 10
  offset: 2, 1
  index: -1
)";

inline kit::RefPtr<kit::SkeletonData> load() { return kit::SkeletonData::parse(kJson, kAtlas, "test.json"); }

} // namespace skeleton_fixture
