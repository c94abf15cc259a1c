// The combo shake of the fight HUD.
#include "hud/GameplayUI.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"

void GameplayUI::ShowComboTier(int tier) {
    if (!comboTierText) return;
    const auto i = static_cast<std::size_t>(tier);
    comboTierText->text = tier >= 0 && i < comboTierWords.size() ? comboTierWords[i] : std::string();
    if (tier >= 0 && i < comboColors.size()) comboTierText->color = comboColors[i];
}

void GameplayUI::Shake() {
    // A shake ended from outside (the HUD hidden) leaves a dead handle; it
    // must not block every later shake.
    if (shaking()) return;
    shakeSlightCrt = StartCoroutine(ShakeCombo(kShakeMax, kShakeMax, kShakeTime));
    // A shake that ended in its first frame has already cleared the handle
    // inside the routine, before StartCoroutine returned it; clear it again.
    if (!shakeSlightCrt.running()) shakeSlightCrt = {};
}

void GameplayUI::OnDisable() {
    // The routine may already be stopped by now (it ends with its host), but
    // its handle stays set until this clears it.
    if (!shakeSlightCrt.valid()) return;
    if (comboObject) comboObject->SetPosition(shakeRest_);
    shakeSlightCrt = {};
}

engine::Routine GameplayUI::ShakeCombo(float maxX, float maxY, float ShakeTime) {
    engine::Ref<engine::GameObject> group = comboObject;
    if (!group) {
        shakeSlightCrt = {};
        co_return;
    }
    float counter = 0;
    const engine::Vec3 start = group->position();
    shakeRest_ = start;
    engine::Random& random = *engine().services().random;
    for (;;) {
        counter += time().deltaTime;
        if (!group) break;
        if (counter >= ShakeTime) {
            group->SetPosition(start);
            break;
        }
        const float k = ShakeTime - counter;
        const float dx = random.Range(-maxX, maxX);
        const float dy = random.Range(-maxY, maxY);
        group->SetPosition({start.x + k * dx, start.y + k * dy, start.z});
        co_await engine::NextFrame{};
    }
    shakeSlightCrt = {};
}
