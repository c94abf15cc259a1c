// Widget builders of the game scene.
#include "game/GameSceneUi.h"

#include "platform/Image.h"
#include "platform/UiRect.h"

namespace game::ui {

// Builds the scene's widgets in layers, each builder calling a simpler one and adding one
// component. Every widget starts as an object with a rect; a panel adds a coloured image, and a
// button adds its component to a panel and a label as its child.
engine::GameObject* Rect(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size) {
    engine::GameObject* o = e.CreateGameObject(name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    r->anchoredPosition = pos;
    r->size = size;
    return o;
}

engine::Text* Label(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                    const std::string& text, float fontSize) {
    // The box follows the font size, not the text: size 48 gives 384 by 67.2, however long the
    // string is.
    engine::GameObject* o = Rect(e, name, parent, pos, {fontSize * 8, fontSize * 1.4f});
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

engine::GameObject* Panel(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color) {
    engine::GameObject* o = Rect(e, name, parent, pos, size);
    o->AddComponent<engine::Image>()->color = color;
    return o;
}

engine::Button* ButtonAt(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size, const std::string& caption) {
    engine::GameObject* o = Panel(e, name, parent, pos, size, {0.2f, 0.5f, 0.9f, 1});
    auto* b = o->AddComponent<engine::Button>();
    // Parented to the button at offset zero, so the caption moves with it; its box stays 320 by 56
    // whatever `size` is.
    Label(e, "Caption", o, {0, 0}, caption, 40);
    return b;
}

}  // namespace game::ui
