// The tap poll: the last touch each frame, raised as OnPress with the object
// under it.
#include "fight/InputManager.h"

#include "platform/BoxTrigger2D.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/UiSystem.h"

using namespace engine;

void InputManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine().Destroy(this);  // only the component; its object stays
        return;
    }
    Instance = this;
}

void InputManager::Setup() { StartCoroutine(PollInput()); }

Routine InputManager::PollInput() {
    for (;;) {
        co_await NextFrame{};
        if ((!ignoreClickOverUI || !IsOverUI()) && IsLMBPressed()) {
            m_mousePosition = GetMousePosition();
            if (OnPress.HasSubscribers()) OnPress.Raise(m_mousePosition, GetSelectedObject(m_mousePosition));
        }
    }
}

const Touch* InputManager::LastTouch() const {
    const Input& in = engine().input();
    return in.touchCount() > 0 ? &in.GetTouch(in.touchCount() - 1) : nullptr;
}

bool InputManager::IsLMBPressed() const {
    const Touch* t = LastTouch();
    return t && t->phase == TouchPhase::Began;
}

bool InputManager::IsLMBHolding() const {
    const Touch* t = LastTouch();
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool InputManager::IsLMBReleased() const {
    const Touch* t = LastTouch();
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

Vec3 InputManager::GetMousePosition() const {
    const Touch* t = LastTouch();
    return t ? Vec3{t->position.x, t->position.y, 0} : Vec3{};
}

bool InputManager::IsOverUI() const {
    const Touch* t = LastTouch();
    return t && engine().ui().IsPointerOverUI(t->fingerId);
}

Camera* InputManager::MainCamera() {
    if (!_cam) _cam = Camera::main;
    return _cam.get();
}

GameObject* InputManager::GetSelectedObject(Vec3 mousePosition) {
    Camera* cam = MainCamera();
    if (!cam) return nullptr;
    // An orthographic camera's ray runs along z, so the first collider it
    // meets is the one under the point.
    const Ray ray = cam->ScreenPointToRay(mousePosition);
    BoxTrigger2D* hit = engine().physics().OverlapPoint(ray.origin.xy());
    return hit ? &hit->gameObject() : nullptr;
}
