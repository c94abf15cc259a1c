// A horizontal slider: a value from 0 to 1 set by where a finger goes down on
// its rect and where it drags while held. `fill` grows from the left edge to
// the value and `handle` sits on it (both children of the slider's object,
// centred in it; either may be empty). Keys and pads nudge it by `step`.
#pragma once

#include "Event.h"
#include "GameObject.h"
#include "Ref.h"
#include "Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    Event<float> onValueChanged;  ///< raised with the new value whenever it changes
    Ref<GameObject> fill;         ///< its width follows the value
    Ref<GameObject> handle;       ///< its x follows the value
    float step = 0.1f;            ///< one nudge

    float value() const { return value_; }
    // Clamps to [0, 1]; raises onValueChanged when the value changed.
    void SetValue(float v);
    // The same without raising (screens restoring state).
    void SetValueWithoutNotify(float v);
    // Moves by whole steps from the nearest step mark, so a value a finger
    // left between marks lands on them (0.52 with 0.05 steps nudges to 0.55).
    void Nudge(int steps);

    // A finger at that screen point, pressed on or dragged from the slider.
    void PointerAt(Vec2 pixels) override;
    void Click() override {}
    void OnEnable() override { Show(); }

private:
    void Show();
    float value_ = 1;
};

}  // namespace engine
