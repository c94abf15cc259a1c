// A component's enable switch and the routines it hosts.
#include "Component.h"

#include "Engine.h"

namespace engine {

Component::~Component() {
    if (!owner_) return;
    owner_->engine().Unregister(this);
    owner_->engine().routines().ForgetHost(this);
}

Engine& Component::engine() const { return owner_->engine(); }
const Time& Component::time() const { return owner_->engine().time(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroying_; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_->activeInHierarchy() || destroying_) return;
    if (on) {
        engine().Activate(this);
    } else if (enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

Coroutine Component::StartCoroutine(Routine r) {
    // A routine cannot run on an inactive or dying host: it would end at once.
    if (!owner_->activeInHierarchy() || destroying_) return {};
    return engine().routines().Start(this, std::move(r));
}
void Component::StopCoroutine(const Coroutine& c) { engine().routines().Stop(c); }
void Component::StopAllCoroutines() { engine().routines().StopAll(this); }

}  // namespace engine
