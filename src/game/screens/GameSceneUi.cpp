// Widget builders of the game scene.
#include "game/screens/GameSceneUi.h"

#include "platform/Image.h"
#include "platform/UiRect.h"
#include "progression/CurvedText.h"

namespace game::ui {

// Builds widgets in layers: the rect builders make the object and its UiRect, the image builders
// add an Image that takes or ignores touches, and badges, counters and buttons are put together
// from those plus labels. Colours and font sizes come from this one static style, read while a
// widget is built, so it must be set first. Changing it later leaves built widgets as they are;
// ScaleText is what resizes existing labels.
Style& CurrentStyle() {
    static Style style;
    return style;
}

namespace {

engine::Vec2 Anchor(Pin pin) {
    switch (pin) {
        case Pin::Center: return {0.5f, 0.5f};
        case Pin::Top: return {0.5f, 1};
        case Pin::Bottom: return {0.5f, 0};
        case Pin::Left: return {0, 0.5f};
        case Pin::Right: return {1, 0.5f};
        case Pin::TopLeft: return {0, 1};
        case Pin::TopRight: return {1, 1};
        case Pin::BottomLeft: return {0, 0};
        case Pin::BottomRight: return {1, 0};
    }
    // Reached just for a value outside the enum, which then pins to the centre.
    return {0.5f, 0.5f};
}

}  // namespace

engine::GameObject* Rect(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size, Pin pin) {
    engine::GameObject* o = e.CreateGameObject(name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    // Both anchors on one point keep the size fixed whatever the parent's size. With Pin::Top in a
    // 1080 px high parent, a pos.y of -50 puts the centre 490 px above the middle.
    r->anchorMin = r->anchorMax = Anchor(pin);
    r->anchoredPosition = pos;
    r->size = size;
    return o;
}

engine::GameObject* Fill(engine::Engine& e, const char* name, engine::GameObject* parent) {
    engine::GameObject* o = e.CreateGameObject(name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->size = {0, 0};
    return o;
}

engine::GameObject* Screen(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Color color) {
    engine::GameObject* o = Fill(e, name, parent);
    o->AddComponent<engine::Image>()->color = color;
    return o;
}

engine::Text* Label(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                    const std::string& text, float fontSize) {
    const float size = fontSize * CurrentStyle().textScale;
    // The box follows the scaled font size, not the text's length: 48 at a text factor of 1.25
    // gives 60, so a box of 480 by 84.
    engine::GameObject* o = Rect(e, name, parent, pos, {size * 8, size * 1.4f});
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = Colors().text;
    return t;
}

engine::GameObject* Panel(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color) {
    engine::GameObject* o = Rect(e, name, parent, pos, size);
    o->AddComponent<engine::Image>()->color = color;
    return o;
}

engine::GameObject* Decal(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color) {
    engine::GameObject* o = Panel(e, name, parent, pos, size, color);
    // Panel has just added the Image, so the lookup finds it as a Graphic.
    o->GetComponent<engine::Graphic>()->raycastTarget = false;
    return o;
}

engine::GameObject* Badge(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                          engine::Vec2 size, Pin pin) {
    constexpr float kEdge = 4;
    engine::GameObject* edge = Rect(e, name, parent, pos, size, pin);
    auto* outline = edge->AddComponent<engine::Image>();
    outline->color = Colors().edge;
    outline->raycastTarget = false;
    // Inset by the edge on both sides, so the outer image shows as the outline: a 300x90 badge
    // gets a 292x82 box.
    Decal(e, "Box", edge, {0, 0}, {size.x - 2 * kEdge, size.y - 2 * kEdge}, Colors().badge);
    return edge;
}

engine::Text* Counter(engine::Engine& e, engine::GameObject* parent, const char* name, engine::Vec2 at,
                      const char* caption) {
    engine::GameObject* badge = Badge(e, name, parent, at, {300, 90});
    Label(e, "Caption", badge, {-60, 0}, caption, Type().caption)->color = Colors().muted;
    engine::Text* value = Label(e, "Value", badge, {80, 0}, "0", Type().number);
    value->color = Colors().accent;
    return value;
}

engine::Button* ButtonAt(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size, const std::string& caption) {
    engine::GameObject* o = Panel(e, name, parent, pos, size, Colors().button);
    // The button shares the object with the panel's touch-taking image; what a press does is
    // subscribed separately, through OnPress.
    auto* b = o->AddComponent<engine::Button>();
    Label(e, "Caption", o, {0, 0}, caption, Type().button);
    return b;
}

void Curve(engine::Text* label, float scale) {
    auto* curved = label->gameObject().AddComponent<Qorvell::Utils::CurvedText>();
    curved->VertexCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
    curved->CurveScale = scale;
    // Bends with the keys and scale just set, so the label needs its text and font size before
    // this.
    curved->WrapText();
}

void ScaleText(engine::GameObject& root, float factor) {
    std::vector<engine::Text*> labels;
    root.GetComponentsInChildren(labels, true);
    for (engine::Text* t : labels) {
        // Works on the current size, so calls compound: 1.25 twice gives 1.5625, and 0.8 undoes
        // one 1.25.
        t->fontSize *= factor;
        // A stretched rect takes its extent from its parent, so just point-anchored ones grow with
        // their text.
        if (auto* r = t->gameObject().GetComponent<engine::UiRect>(); r && r->anchorMin == r->anchorMax)
            r->size = {r->size.x * factor, r->size.y * factor};
        if (auto* curved = t->gameObject().GetComponent<Qorvell::Utils::CurvedText>()) curved->WrapText();
    }
}

// Attaches the controller without playing a clip; on an object that is already active the caller
// starts it with Play.
engine::Animator* AddAnimator(engine::GameObject* o, std::shared_ptr<engine::AnimatorController> c) {
    auto* anim = o->AddComponent<engine::Animator>();
    anim->controller = std::move(c);
    return anim;
}

// The target is a path below the animator's object, such as "Burst/F0/S1"; an empty one means that
// object itself.
engine::PropertyCurve Key(std::string target, std::string property, std::vector<engine::Keyframe> keys) {
    return {std::move(target), std::move(property), std::move(keys)};
}

}  // namespace game::ui
