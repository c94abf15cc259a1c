/*
 * Keeps a UI button in step with whether an ad can be shown for its location and type. Enabling
 * the button checks at once, or as soon as the SDK is initialised. A failed check puts the button
 * on the manager's waiting list, and the manager calls OnAdReady when an ad becomes available. A
 * click asks for an ad and arranges one more check for when a placement next reports a close.
 */
#include "ads/QV_AdMob_ButtonManager.h"

#include <algorithm>
#include <memory>

#include "ads/QV_AdMob_AdPlacement.h"
#include "ads/QV_AdMob_Manager.h"
#include "platform/GameObject.h"

namespace Qorvell::AdsSystem {

engine::Button* QV_AdMob_ButtonManager::Button() {
    // A missing button is not remembered, so the lookup is repeated on the next call.
    if (!_button) _button = gameObject().GetComponent<engine::Button>();
    return _button.get();
}

void QV_AdMob_ButtonManager::Start() {
    engine::Button* b = Button();
    if (!b) return;
    engine::Ref<QV_AdMob_ButtonManager> self = this;
    b->onClick.Subscribe([self] {
        if (self) self->Clicked();
    }, this);
}

void QV_AdMob_ButtonManager::Clicked() {
    QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get();
    if (!m) return;
    m->ADS_ShowAd(location, adType);
    // The next credited show of any placement checks this button again, once.
    engine::Ref<QV_AdMob_ButtonManager> self = this;
    // The handler needs its own token to unsubscribe, but the token exists only once Subscribe has
    // returned; the shared holder bridges that gap.
    auto token = std::make_shared<engine::Event<>::Token>(0);
    *token = Core::QV_AdMob_AdPlacement::onAdClosed.Subscribe([self, token] {
        Core::QV_AdMob_AdPlacement::onAdClosed.Unsubscribe(*token);
        QV_AdMob_ButtonManager* me = self.get();
        if (!me) return;
        std::erase(me->closeChecks_, *token);
        me->CheckAdAvailability();
    });
    // Kept so that OnDestroy can cancel checks that have not fired. Two clicks before a close
    // leave two entries.
    closeChecks_.push_back(*token);
}

// While no ad is ready, each call repeats the greying and the event, and the manager ignores a
// second subscription. The ready side acts only when isAdReady was false before.
void QV_AdMob_ButtonManager::CheckAdAvailability() {
    QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get();
    if (!m) return;
    const bool ready = m->ADS_IsAdReady(location, adType);
    if (!ready) {
        if (automatedInteractibility)
            if (engine::Button* b = Button()) b->interactable = false;
        if (automatedVisibility) gameObject().SetActive(false);
        onAdNotReady.Raise();
        m->ADS_Subscribe(this);
    } else if (!isAdReady) {
        OnAdReady();
    }
    isAdReady = ready;
}

void QV_AdMob_ButtonManager::OnAdReady() {
    if (automatedInteractibility)
        if (engine::Button* b = Button()) b->interactable = true;
    if (automatedVisibility) gameObject().SetActive(true);
    onAdReady.Raise();
}

void QV_AdMob_ButtonManager::ActivateManualLimit() {
    if (QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get()) m->ActivateManualLimit(location, adType);
}

void QV_AdMob_ButtonManager::OnEnable() {
    if (QV_AdMob_Manager::Initialized())
        CheckAdAvailability();
    else
        StartCoroutine(WaitForInitialization());
}

engine::Routine QV_AdMob_ButtonManager::WaitForInitialization() {
    co_await engine::Until{[] { return QV_AdMob_Manager::Initialized(); }};
    CheckAdAvailability();
}

void QV_AdMob_ButtonManager::OnDisable() {
    // A button with automated visibility hides by deactivating its own object, so it must stay on
    // the waiting list or nothing there would show it again.
    if (automatedVisibility) return;
    if (QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get()) m->ADS_Unsubscribe(this);
}

void QV_AdMob_ButtonManager::OnDestroy() {
    for (auto t : closeChecks_) Core::QV_AdMob_AdPlacement::onAdClosed.Unsubscribe(t);
    closeChecks_.clear();
    if (QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get()) m->ADS_Unsubscribe(this);
}

}  // namespace Qorvell::AdsSystem
