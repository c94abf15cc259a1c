// Null-safe writes into widgets held by reference: a screen may be missing
// (tests, teardown), and the game writes its widgets from many places.
#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace engine::ui {

inline void SetActive(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

inline void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

inline void SetText(const Ref<Text>& label, int value) { SetText(label, std::to_string(value)); }

inline void SetInteractable(const Ref<Button>& b, bool on) {
    if (b) b->interactable = on;
}

}  // namespace engine::ui
