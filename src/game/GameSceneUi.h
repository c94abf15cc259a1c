// Small builders for the game scene's screen-space widgets: rects, labels,
// images and buttons in the 1920x1080 reference frame.
#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Text.h"

namespace game::ui {

// An object with a rect centred at `pos` (reference px from the parent's centre).
engine::GameObject* Rect(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size);
engine::Text* Label(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                    const std::string& text, float fontSize = 48);
// A full-rect image that takes touches, so nothing under it is hit.
engine::GameObject* Panel(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color);
engine::Button* ButtonAt(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size, const std::string& caption);

}  // namespace game::ui
