// Turns the touch screen into one game event: a press with the scene object
// under the finger. Lives for the whole run; polls once per frame after Setup.
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class InputManager : public engine::Component {
public:
    using SelectedObject = engine::Event<engine::Vec3 /*mousePosition*/, engine::GameObject* /*obj*/>;
    using onHold = engine::Event<engine::Vec3 /*mousePosition*/>;

    bool ignoreClickOverUI = true;    ///< a touch that begins over the UI raises no press
    engine::Vec3 m_mousePosition;     ///< screen position of the latest press, pixels (z = 0)
    engine::Ref<engine::Camera> _cam; ///< camera for the ray; filled on first use

    // The singleton: set by the first InputManager's Awake; null once it is destroyed.
    static inline engine::Ref<InputManager> Instance;
    static inline SelectedObject OnPress;  ///< raised once per new touch
    static inline onHold OnHold;           ///< declared for subscribers; never raised
    static inline SelectedObject OnRelease;  ///< declared for subscribers; never raised

    // Starts the polling loop; called once when the progress has loaded.
    void Setup();

    bool IsLMBPressed() const;
    bool IsLMBHolding() const;
    bool IsLMBReleased() const;
    bool IsRMBPressed() const { return false; }
    // The last touch's position; callers check that a touch exists first.
    engine::Vec3 GetMousePosition() const;
    engine::GameObject* GetSelectedObject(engine::Vec3 mousePosition);
    bool IsOverUI() const;
    engine::Camera* MainCamera();

    void Awake() override;

private:
    // Waits a frame, then raises OnPress for a touch that has just begun.
    engine::Routine PollInput();
    const engine::Touch* LastTouch() const;
};
