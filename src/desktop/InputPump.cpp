// SDL mouse, finger and key events into engine touches.
#include "InputPump.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Input.h"

namespace desktop {

engine::Vec2 InputPump::FromWindow(float x, float y) const {
    const float sx = windowWidth > 0 ? static_cast<float>(input_.screenWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(input_.screenHeight) / static_cast<float>(windowHeight) : 1.0f;
    return {x * sx, static_cast<float>(input_.screenHeight) - y * sy};
}

engine::Vec2 InputPump::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(input_.screenWidth), (1.0f - y) * static_cast<float>(input_.screenHeight)};
}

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
    return id;
}

void InputPump::Release(std::int64_t source) {
    std::erase_if(held_, [source](const Holder& h) { return h.source == source; });
}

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
        const engine::Vec2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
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
        input_.MoveTouch(held, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL_MOUSE_TOUCH_EVENTS would send clicks here too; the mouse events carry those.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        const std::int64_t source = static_cast<std::int64_t>(e.tfinger.fingerId) & INT64_MAX;
        const engine::Vec2 p = FromNormalised(e.tfinger.x, e.tfinger.y);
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
        if (e.key.repeat) return false;
        const float w = static_cast<float>(input_.screenWidth), h = static_cast<float>(input_.screenHeight);
        if (e.key.keysym.sym == SDLK_LEFT) input_.Tap({w / 8, h / 2});
        else if (e.key.keysym.sym == SDLK_RIGHT) input_.Tap({w * 7 / 8, h / 2});
        else return false;
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
        return false;
    default:
        return false;
    }
}

}  // namespace desktop
