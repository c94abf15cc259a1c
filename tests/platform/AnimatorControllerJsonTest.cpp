// Reading animator controllers from JSON: a good document plays, a bad one
// is refused with the field named and the previous controllers kept.
#include <gtest/gtest.h>

#include "platform/AnimatorControllerJson.h"
#include "platform/Animator.h"
#include "platform/Engine.h"

using namespace engine;

namespace {
// The good document also covers what may be left out or come in any order: idle has no curves or
// events, the second curve has no target, and the events of flash are listed with the later one
// first.
constexpr const char* kGood = R"({
  "animators": {
    "miss": {
      "defaultClip": "idle",
      "triggers": { "effect": "flash" },
      "clips": {
        "idle": { "loop": true, "length": 1 },
        "flash": {
          "length": 0.5,
          "curves": [
            { "target": "Icon", "property": "localScale", "keys": [[0, 0], [0.25, 2], [0.5, 1]] },
            { "property": "active", "keys": [[0, 1]] }
          ],
          "events": [ { "time": 0.5, "name": "done" }, { "time": 0.25, "name": "peak" } ]
        }
      }
    }
  }
})";
}  // namespace

// Checks the parsed data first, then plays it on a real object, so a controller that reads well
// but cannot drive an Animator would still fail.
TEST(AnimatorControllerJson, ReadsAControllerThatPlays) {
    AnimatorControllers all;
    std::string error;
    ASSERT_TRUE(AnimatorControllerJson::Parse(kGood, "ui.json", all, error)) << error;
    ASSERT_EQ(all.count("miss"), 1u);
    const AnimatorController& c = *all.at("miss");
    const AnimationClip* flash = c.FindClip("flash");
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->curves[0].target, "Icon");
    // A curve without a target gets an empty one, which means the object that carries the
    // Animator.
    EXPECT_EQ(flash->curves[1].target, "");
    EXPECT_EQ(flash->events[0].name, "peak");  // put in time order
    EXPECT_TRUE(c.FindClip("idle")->loop);

    Engine e;
    auto* obj = e.CreateGameObject("miss");
    // The child must be called Icon, because the curve finds its target by that name.
    auto* icon = e.CreateGameObject("Icon", obj);
    auto* anim = obj->AddComponent<Animator>();
    anim->controller = all.at("miss");
    std::vector<std::string> events;
    anim->onEvent.Subscribe([&](const std::string& n) { events.push_back(n); });
    anim->SetTrigger("effect");
    // The first frame takes the trigger and starts flash at time 0; the other 15 advance it by 15
    // / 60 = 0.25 s, just where the scale key reaches 2.
    e.RunFrames(16, 1 / 60.f);
    EXPECT_NEAR(icon->localScale.x, 2, 1e-4);
    // Another 15 frames bring the clip to 0.5 s, its full length. The event placed exactly at the
    // end must still fire.
    e.RunFrames(15, 1 / 60.f);
    EXPECT_EQ(events, (std::vector<std::string>{"peak", "done"}));
}

TEST(AnimatorControllerJson, NamesTheBadFieldAndKeepsWhatItHad) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Errors give the path from the root, with list elements counted from 0: keys[0][1] is the
    // value of the first key. A clip's length may be left out, as many rows do, so the row about a
    // key past the end sets length to 1 and puts the key at 2. For the cut-off document only the
    // file prefix is expected.
    const Case cases[] = {
        {R"({"animators": {"a": {"clips": {}}}, "extra": 1})", "ui.json: extra: unknown field"},
        {R"({})", "ui.json: animators: missing field"},
        {R"({"animators": {"a": {}}})", "ui.json: animators.a.clips: missing field"},
        {R"({"animators": {"a": {"clips": {"c": {"lenght": 1}}}}})", "ui.json: animators.a.clips.c.lenght: unknown field"},
        {R"({"animators": {"a": {"clips": {"c": {"length": -1}}}}})",
         "ui.json: animators.a.clips.c.length: -1 is outside the allowed range [0, 600]"},
        {R"({"animators": {"a": {"clips": {"c": {"length": 601}}}}})",
         "ui.json: animators.a.clips.c.length: 601 is outside the allowed range [0, 600]"},
        {R"({"animators": {"a": {"clips": {"c": {"curves": [{"property": "x", "keys": [[0, 1e30]]}]}}}}})",
         "ui.json: animators.a.clips.c.curves[0].keys[0][1]: 1e+30 is outside the allowed range [-100000, 100000]"},
        {R"({"animators": {"a": {"clips": {"c": {"events": [{"time": 3.4e38, "name": "e"}]}}}}})",
         "ui.json: animators.a.clips.c.events[0].time: 3.4e+38 is outside the allowed range [0, 600]"},
        {R"({"animators": {"a": {"clips": {"c": {"curves": [{"property": "x", "keys": [[0, 1], [0.5]]}]}}}}})",
         "ui.json: animators.a.clips.c.curves[0].keys[1]: expected [time, value], found an array"},
        {R"({"animators": {"a": {"clips": {"c": {"curves": [{"property": "x", "keys": [[1, 1], [0.5, 2]]}]}}}}})",
         "ui.json: animators.a.clips.c.curves[0].keys[1]: keys must be in time order"},
        {R"({"animators": {"a": {"clips": {"c": {"length": 1, "curves": [{"property": "x", "keys": [[2, 1]]}]}}}}})",
         "ui.json: animators.a.clips.c.curves[0].keys[0]: time 2.000000 is past the clip's length 1.000000"},
        {R"({"animators": {"a": {"clips": {"c": {"curves": [{"keys": [[0, 1]]}]}}}}})",
         "ui.json: animators.a.clips.c.curves[0].property: missing field"},
        {R"({"animators": {"a": {"clips": {"c": {"curves": [{"property": "x", "keys": [[0, "big"]]}]}}}}})",
         "ui.json: animators.a.clips.c.curves[0].keys[0][1]: expected a number"},
        {R"({"animators": {"a": {"clips": {"c": {"events": [{"time": 0}]}}}}})",
         "ui.json: animators.a.clips.c.events[0].name: missing field"},
        {R"({"animators": {"a": {"clips": {"c": {}}, "triggers": {"go": "d"}}}})",
         "ui.json: animators.a.triggers.go: no clip \"d\""},
        {R"({"animators": {"a": {"clips": {"c": {}}, "defaultClip": "idle"}}})",
         "ui.json: animators.a.defaultClip: no clip \"idle\""},
        {R"({"animators": {"a": {"clips": {"c": {"loop": 1}}}}})", "ui.json: animators.a.clips.c.loop: expected"},
        {R"({"animators": )", "ui.json: "},
    };
    AnimatorControllers all;
    std::string error;
    // Filling the map first gives the refusals below something to lose. The same map then goes
    // through all the rows, so a single one that cleared it would be noticed.
    ASSERT_TRUE(AnimatorControllerJson::Parse(kGood, "ui.json", all, error));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared so that a message left over from the row before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(AnimatorControllerJson::Parse(c.text, "ui.json", all, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The refused documents define an animator "a" or none at all, so finding "miss" shows
        // that the earlier set was kept and not replaced.
        EXPECT_EQ(all.count("miss"), 1u);
    }
    // Here a missing file is a failure, unlike the theme and the tunables, where it simply keeps
    // the defaults.
    EXPECT_FALSE(AnimatorControllerJson::Load("/nonexistent/ui.json", all, error));
    EXPECT_EQ(error, "/nonexistent/ui.json: cannot open the file");
    // A folder where the file belongs: refused as such, not thrown.
    EXPECT_FALSE(AnimatorControllerJson::Load("/", all, error));
    EXPECT_EQ(error, "/: is a folder, not a file");
    EXPECT_EQ(all.count("miss"), 1u);
}
