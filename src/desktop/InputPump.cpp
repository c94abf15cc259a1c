// SDL mouse, finger, key and game-pad events into engine touches.
#include "InputPump.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PanelNavigation.h"
#include "platform/Services.h"

namespace desktop {

// Keeps references only, so the engine and its input must outlive the pump; the input is looked up
// once here and used for every later touch.
InputPump::InputPump(engine::Engine& e) : engine_(e), input_(e.input()) {}

// The screen size is read on each call, so the point follows a resize. On a 1920 x 1080 picture
// side 0 taps (240, 540) and any other value taps (1680, 540).
void InputPump::TapSide(int side) {
    const float w = static_cast<float>(input_.screenWidth), h = static_cast<float>(input_.screenHeight);
    input_.Tap({side == 0 ? w / 8 : w * 7 / 8, h / 2});
}

// False when the panels offer nothing to confirm, which Handle passes on as an event not taken.
bool InputPump::Confirm() {
    const auto answer = engine::PanelNavigation::Find(engine_, engine::PanelNavigation::Choice::Confirm);
    if (answer.tap) input_.Tap(*answer.tap);
    return answer.tap.has_value();
}

bool InputPump::Arrow(int dx, int dy, bool repeat) {
    using Nav = engine::PanelNavigation;
    if (!Nav::TakesArrows(engine_)) {
        // A fight's side taps: one a press, held keys' repeats are not taps.
        if (dx == 0 || repeat) return false;
        TapSide(dx < 0 ? 0 : 1);
        return true;
    }
    if (dy != 0) {
        Nav::Front(engine_)->MoveFocus(dy);
        return true;
    }
    // Held, a slider keeps stepping.
    const auto answer = Nav::Find(engine_, dx < 0 ? Nav::Choice::Less : Nav::Choice::More);
    if (answer.tap) input_.Tap(*answer.tap);
    return true;
}

bool InputPump::Stick(int axis, int value) {
    // A push past half way is one arrow; the stick must come back near the
    // middle before the next one, so a held stick is one step.
    constexpr int kPush = 16384, kRest = 8192;
    if (axis < 0 || axis > 1) return false;
    int& held = stick_[static_cast<std::size_t>(axis)];
    if (held != 0) {
        if (value > -kRest && value < kRest) held = 0;
        return false;
    }
    if (value > -kPush && value < kPush) return false;
    held = value < 0 ? -1 : 1;
    // The stick only walks menus: a fight's taps are the D-pad's and the shoulders'.
    if (!engine::PanelNavigation::TakesArrows(engine_)) return false;
    return axis == 0 ? Arrow(held, 0, true) : Arrow(0, held, true);
}

bool InputPump::Back() {
    const auto answer = engine::PanelNavigation::Find(engine_, engine::PanelNavigation::Choice::Back);
    if (answer.tap) input_.Tap(*answer.tap);
    if (answer.askToQuit) engine_.services().application.AskToQuit();
    return answer.tap || answer.askToQuit;
}

// A linear search is enough for a handful of fingers. Engine ids start at 0, so -1 cannot be
// mistaken for one.
int InputPump::Held(std::int64_t source) const {
    for (const Holder& h : held_)
        if (h.source == source) return h.fingerId;
    return -1;
}

int InputPump::Hold(std::int64_t source) {
    // The lowest id not held, as a phone numbers its fingers.
    int id = 0;
    // Ids of this frame's touches (a key's tap) are skipped too.
    while (input_.FindTouch(id) ||
           std::any_of(held_.begin(), held_.end(), [id](const Holder& h) { return h.fingerId == id; }))
        ++id;
    held_.push_back({source, id});
    ++begun_;
    return id;
}

std::vector<int> InputPump::heldIds() const {
    std::vector<int> ids;
    for (const Holder& h : held_) ids.push_back(h.fingerId);
    return ids;
}

void InputPump::Release(std::int64_t source) {
    std::erase_if(held_, [source](const Holder& h) { return h.source == source; });
}

// Forgetting the holders also makes a late button or finger release harmless: Held no longer finds
// its source, so no EndTouch follows the cancel.
void InputPump::CancelAll() {
    for (const Holder& h : held_) input_.CancelTouch(h.fingerId);
    held_.clear();
}

bool InputPump::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A real touch also arrives as a synthesised click: the finger events carry it.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        const engine::Vec2 p = view.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const int held = Held(kMouseSource);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            if (held < 0) input_.BeginTouch(Hold(kMouseSource), p);
        } else if (held >= 0) {
            input_.EndTouch(held, p);
            Release(kMouseSource);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        const int held = Held(kMouseSource);
        if (held < 0) return false;
        input_.MoveTouch(held, view.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL_MOUSE_TOUCH_EVENTS would send clicks here too; the mouse events carry those.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        const std::int64_t source = static_cast<std::int64_t>(e.tfinger.fingerId) & INT64_MAX;
        const engine::Vec2 p = view.FromNormalised(e.tfinger.x, e.tfinger.y);
        const int held = Held(source);
        if (e.type == SDL_FINGERDOWN) {
            if (held < 0) input_.BeginTouch(Hold(source), p);
        } else if (e.type == SDL_FINGERMOTION) {
            if (held >= 0) input_.MoveTouch(held, p);
        } else if (held >= 0) {
            input_.EndTouch(held, p);
            Release(source);
        }
        return true;
    }
    case SDL_KEYDOWN: {
        const bool repeat = e.key.repeat != 0;
        switch (e.key.keysym.sym) {
        case SDLK_LEFT:
        case SDLK_a: return Arrow(-1, 0, repeat);
        case SDLK_RIGHT:
        case SDLK_d: return Arrow(1, 0, repeat);
        // Up is the previous adjuster, as a list reads top to bottom and left to right.
        case SDLK_UP:
        case SDLK_w: return Arrow(0, -1, repeat);
        case SDLK_DOWN:
        case SDLK_s: return Arrow(0, 1, repeat);
        default: break;
        }
        if (repeat) return false;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE: return Back();
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter is the window's (full screen), not a confirm.
            return (e.key.keysym.mod & KMOD_ALT) == 0 && Confirm();
        default: return false;
        }
    }
    case SDL_CONTROLLERBUTTONDOWN:
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Arrow(-1, 0, false);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Arrow(1, 0, false);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Arrow(0, -1, false);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Arrow(0, 1, false);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: TapSide(0); return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: TapSide(1); return true;
        case SDL_CONTROLLER_BUTTON_A: return Confirm();
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START: return Back();
        default: return false;
        }
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) return Stick(0, e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) return Stick(1, e.caxis.value);  // down is positive
        return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) CancelAll();
        return false;
    default:
        return false;
    }
}

}  // namespace desktop
