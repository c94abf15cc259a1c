// The help's controls page in pictures: the screen cut in two halves with
// the hero between two enemies and a finger (or the mouse's left button) on
// each half; keycaps for the keys; a game pad with its buttons named. The
// arrows' and the D-pad's second use, the settings' volumes, is named too.
#include <string>

#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace game::screens {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// A key as it looks on a keyboard: a light cap with a darker edge.
void Keycap(engine::Engine& e, GameObject* parent, Vec2 at, const char* key, float width = 90) {
    const Palette& c = ui::Colors();
    GameObject* edge = ui::Decal(e, "Key", parent, at, {width + 8, 84}, c.muted);
    GameObject* cap = ui::Decal(e, "Cap", edge, {0, 4}, {width, 72}, c.text);
    ui::Label(e, "Text", cap, {0, 0}, key, ui::Type().caption)->color = c.badge;
}

void Caption(engine::Engine& e, GameObject* parent, Vec2 at, const char* text) {
    ui::Label(e, "Caption", parent, at, text, ui::Type().caption);
}

engine::skeleton::SkeletonGraphic* Figure(engine::Engine& e, GameObject* parent, Vec2 at, const char* file, float scale,
                                         bool mirror) {
    GameObject* o = ui::Rect(e, "Figure", parent, at, {60, 180});
    o->localScale = {mirror ? -scale : scale, scale, 1};
    auto* g = o->AddComponent<engine::skeleton::SkeletonGraphic>();
    g->dataPath = file;
    g->initialAnimation = "idle";
    g->loop = true;
    return g;
}

// A tap: a dot in two rings.
void Tap(engine::Engine& e, GameObject* parent, Vec2 at, Color color) {
    ui::Label(e, "Ring", parent, at, "\u25CB", 120)->color = color;
    ui::Label(e, "Dot", parent, at, "\u25CF", 56)->color = color;
}

}  // namespace

void BuildControlsPictures(engine::Engine& e, GameObject* page) {
    const Palette& c = ui::Colors();

    // Touch and mouse: the picture of the game cut in halves.
    GameObject* shot = ui::Decal(e, "Screen", page, {-440, 60}, {720, 340}, c.edge);
    GameObject* inside = ui::Decal(e, "Inside", shot, {0, 0}, {704, 324}, c.backdrop);
    ui::Decal(e, "Floor", inside, {0, -130}, {704, 64}, c.panel);
    ui::Decal(e, "Half", inside, {0, 0}, {6, 324}, c.accent);
    Figure(e, inside, {0, -150}, "skeletons/hero.json", 48, false);
    Figure(e, inside, {-250, -150}, "skeletons/enemy.json", 48, true);
    Figure(e, inside, {250, -150}, "skeletons/enemy.json", 48, false);
    Tap(e, inside, {-150, 60}, c.accent);
    Tap(e, inside, {150, 60}, c.accent);
    ui::Label(e, "Left", inside, {-150, 130}, "\u25C0 LEFT", ui::Type().caption)->color = c.text;
    ui::Label(e, "Right", inside, {150, 130}, "RIGHT \u25B6", ui::Type().caption)->color = c.text;
    Caption(e, page, {-440, -160}, "Tap a half: the hero strikes the\nnearest enemy on that side.");
    // The mouse: its left button is a finger.
    GameObject* mouse = ui::Decal(e, "Mouse", page, {-640, -265}, {80, 120}, c.text);
    ui::Decal(e, "Button", mouse, {-19, 30}, {38, 56}, c.accent);
    ui::Decal(e, "Split", mouse, {0, 30}, {4, 56}, c.badge);
    Caption(e, page, {-380, -265}, "or click with the left button");

    // Keys.
    Keycap(e, page, {200, 210}, "\u2190");
    Keycap(e, page, {300, 210}, "A");
    Caption(e, page, {410, 210}, "left");
    Keycap(e, page, {620, 210}, "\u2192");
    Keycap(e, page, {720, 210}, "D");
    Caption(e, page, {835, 210}, "right");
    Keycap(e, page, {240, 110}, "ENTER", 170);
    Caption(e, page, {430, 110}, "OK, next");
    Keycap(e, page, {620, 110}, "ESC", 120);
    Caption(e, page, {800, 110}, "back, pause");
    Keycap(e, page, {240, 10}, "F11", 120);
    Caption(e, page, {410, 10}, "full screen");
    // In the settings the arrows choose a volume and step it.
    Keycap(e, page, {620, 10}, "\u2191");
    Keycap(e, page, {720, 10}, "\u2193");
    Caption(e, page, {850, 10}, "volume");

    // The pad: D-pad and shoulders strike, A is OK, B (or Start) is back.
    GameObject* pad = ui::Decal(e, "Pad", page, {360, -200}, {380, 170}, c.button);
    ui::Decal(e, "GripL", pad, {-150, -70}, {90, 100}, c.button);
    ui::Decal(e, "GripR", pad, {150, -70}, {90, 100}, c.button);
    ui::Decal(e, "ShoulderL", pad, {-130, 100}, {110, 30}, c.accent);
    ui::Decal(e, "ShoulderR", pad, {130, 100}, {110, 30}, c.accent);
    ui::Decal(e, "DpadH", pad, {-110, 10}, {100, 32}, c.badge);
    ui::Decal(e, "DpadV", pad, {-110, 10}, {32, 100}, c.badge);
    ui::Decal(e, "DpadL", pad, {-145, 10}, {30, 32}, c.accent);
    ui::Decal(e, "DpadR", pad, {-75, 10}, {30, 32}, c.accent);
    GameObject* a = ui::Decal(e, "ButtonA", pad, {110, -15}, {50, 50}, c.good);
    ui::Label(e, "Text", a, {0, 0}, "A", ui::Type().caption * 0.8f)->color = c.badge;
    GameObject* b = ui::Decal(e, "ButtonB", pad, {160, 35}, {50, 50}, c.danger);
    ui::Label(e, "Text", b, {0, 0}, "B", ui::Type().caption * 0.8f)->color = c.badge;
    Caption(e, page, {730, -150}, "\u25C0 \u25B6 or\nshoulders: strike");
    Caption(e, page, {730, -260}, "A: OK   B: back");
    Caption(e, page, {360, -350}, "D-pad, stick: volumes");
}

}  // namespace game::screens
