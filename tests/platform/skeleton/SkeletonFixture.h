// A small skeleton shared by the skeleton tests: a root, an arm on it and a
// head slot with two faces; animations with known keys and events.
#pragma once

#include <memory>

#include "platform/skeleton/SkeletonJson.h"

namespace skeleton_test {

// Supplies one small figure as JSON text and parses it on request, so that tests can check exact
// results without a data file. The tests work from its order and numbers: arm is bone 1 and slot
// 1, head is slot 2, the idle peaks at 90 degrees at 0.5 s, and the punch swaps the face at 0.3 s.
// "kick" has no duration and takes it from its last key, while "pose" has neither keys nor length.
// Changing a value here means working out those expectations again.
inline constexpr const char* kFixtureJson = R"({
  "name": "fixture",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "y": 2, "rotation": 10},
    {"name": "hand", "parent": "arm", "x": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "#ff000080"},
    {"name": "head", "bone": "root", "attachment": "face"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"type": "rect", "width": 2, "height": 4, "color": "#0000ff"}},
      "arm": {"arm": {"type": "ellipse", "x": 1, "width": 2, "height": 0.5}},
      "head": {
        "face": {"type": "mesh", "vertices": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]},
        "face-ko": {"type": "rect", "width": 1, "height": 0.1}
      }
    },
    "red": {
      "body": {"body": {"type": "rect", "width": 3, "height": 4, "color": "#ff0000"}}
    }
  },
  "events": {"step": {}, "hit": {"int": 7, "string": "pow"}},
  "animations": {
    "idle": {
      "duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}]}},
      "events": [{"time": 0.25, "name": "step"}]
    },
    "punch": {
      "duration": 0.5,
      "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": -1}]}},
      "slots": {"head": {"attachment": [{"time": 0.3, "name": "face-ko"}]}},
      "events": [{"time": 0.2, "name": "hit", "int": 3}]
    },
    "kick": {
      "bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.4, "x": 2, "y": 0.5}]}}
    },
    "pose": {}
  }
})";

// Parses the text on each call, so no two tests share an object that one of them might change. The
// file name is only a label for the reader; no file is opened.
inline std::shared_ptr<engine::skeleton::SkeletonData> Fixture() {
    return engine::skeleton::SkeletonJson::ReadText(kFixtureJson, "fixture.json");
}

}  // namespace skeleton_test
