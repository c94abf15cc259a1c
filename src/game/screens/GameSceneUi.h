// Small builders for the game scene's screen-space widgets: rects, labels,
// images, badges and buttons in the 1920x1080 reference frame, all in the
// one look of the current style (palette, type scale, text factor).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tuning/Theme.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "progression/ButtonSounds.h"

namespace game::ui {

// The look the builders use. GameScene::Build sets it before it builds;
// textScale is 1, or the theme's larger-text factor.
struct Style {
    Theme theme;
    float textScale = 1;
};
Style& CurrentStyle();
inline const Palette& Colors() { return CurrentStyle().theme.palette; }
inline const TypeScale& Type() { return CurrentStyle().theme.type; }

constexpr engine::Vec2 kScreen{1920, 1080};

// Where a widget is pinned in its parent: the centre (default) or an edge or
// corner, so the HUD stays inside the frame whatever its width.
enum class Pin { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

// An object with a rect centred at `pos` (reference px from the pinned point of the parent).
engine::GameObject* Rect(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size, Pin pin = Pin::Center);
// A rect that fills its parent.
engine::GameObject* Fill(engine::Engine& e, const char* name, engine::GameObject* parent);
// A whole-frame panel of `color` that takes touches (a screen, a dim layer),
// as wide as the frame whatever its aspect.
engine::GameObject* Screen(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Color color);
// `fontSize` before the text factor; the colour is the palette's text.
engine::Text* Label(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                    const std::string& text, float fontSize = 48);
// A full-rect image that takes touches, so nothing under it is hit.
engine::GameObject* Panel(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color);
// Something drawn that lets touches through.
engine::GameObject* Decal(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color);
// A dark box with a light outline, readable on any backdrop. Children added
// to it draw over the box (its first child), inside the outline.
engine::GameObject* Badge(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                          engine::Vec2 size, Pin pin = Pin::Center);
engine::Button* ButtonAt(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size, const std::string& caption);
// A badge with a muted caption and a number beside it ("0" until set): the
// screens' coin and star counts. Returns the number's label.
engine::Text* Counter(engine::Engine& e, engine::GameObject* parent, const char* name, engine::Vec2 at,
                      const char* caption);

// A label bent along one arch, `scale` units high at its middle.
void Curve(engine::Text* label, float scale);
// Multiplies every label's size under `root` (hidden ones too) by `factor`,
// re-bending curved ones: the larger-text switch at run time.
void ScaleText(engine::GameObject& root, float factor);

engine::Animator* AddAnimator(engine::GameObject* o, std::shared_ptr<engine::AnimatorController> c);
engine::PropertyCurve Key(std::string target, std::string property, std::vector<engine::Keyframe> keys);

// A click on `b` plays the regular button sound, then does `act`.
template <typename F>
void OnPress(engine::Button* b, F act, bool sound = true) {
    b->onClick.Subscribe([act, sound] {
        if (sound)
            if (ButtonSounds* s = ButtonSounds::instance.get()) s->RegularButtonSound();
        act();
    });
}

}  // namespace game::ui
