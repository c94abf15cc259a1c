// An on/off switch: a click flips isOn and raises onValueChanged with the new
// value. `graphic` (a check mark, an "on" picture) is shown while it is on.
#pragma once

#include "Event.h"
#include "GameObject.h"
#include "Ref.h"
#include "Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Ref<GameObject> graphic;  ///< shown while on, hidden while off; may be empty

    bool isOn() const { return isOn_; }
    // Sets the value; raises onValueChanged when it changed.
    void SetIsOn(bool on);
    // Sets the value without raising onValueChanged (screens restoring state).
    void SetIsOnWithoutNotify(bool on);

    void Click() override;
    void OnEnable() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine
