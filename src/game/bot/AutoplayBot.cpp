// The autoplay bot's decisions.
#include "game/bot/AutoplayBot.h"

#include <algorithm>

#include "fight/Enemy.h"
#include "fight/LeftTriggerZone.h"
#include "fight/RightTriggerZone.h"
#include "platform/PanelNavigation.h"
#include "game/controls/TutorialControls.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "hud/Tutorial.h"
#include "progression/UIController.h"

namespace game {
namespace {

constexpr float kMinGap = 0.3f;  // s between two taps: the dash takes 0.2 s

// True when entry 0 of the side's zone can be struck now.
bool Ready(const EnemyRangeZone* zone) {
    // Only the front entry counts: while it is destroyed or already damaged the side is not ready,
    // even with other enemies behind it.
    if (!zone || zone->enemiesInZone.empty()) return false;
    const Enemy* first = zone->enemiesInZone.front().get();
    return first && !first->destroyed && !first->alreadyDamaged;
}

}  // namespace

AutoplayBot::Profile AutoplayBot::Profile::FromSkill(float skill) {
    skill = std::clamp(skill, 0.0f, 1.0f);
    // Both values fall in a straight line as skill rises: skill 0.5 gives 0.12 + 0.225 = 0.345 s
    // and a 0.2 chance of a wrong side.
    return {0.12f + (1 - skill) * 0.45f, (1 - skill) * 0.4f};
}

AutoplayBot::AutoplayBot(float skill, TapSink tap, LeftOnly leftOnly)
    : AutoplayBot(Profile::FromSkill(skill), std::move(tap), std::move(leftOnly)) {}

AutoplayBot::AutoplayBot(Profile profile, TapSink tap, LeftOnly leftOnly)
    : reaction_(std::max(profile.reactionTime, 0.0f)),
      mistake_(std::clamp(profile.mistakeChance, 0.0f, 1.0f)),
      tap_(std::move(tap)),
      leftOnly_(std::move(leftOnly)) {}

void AutoplayBot::TapSide(engine::Engine& e, int side) {
    const engine::Input& in = e.input();
    // Taps land mid-height, a quarter or three quarters across: x 320 or 960 on a screen 1280
    // wide.
    tap_({in.screenWidth * (side == 0 ? 0.25f : 0.75f), in.screenHeight * 0.5f});
    lastTap_ = e.time().time;
}

void AutoplayBot::Think(engine::Engine& e) {
    const double now = e.time().time;
    // A negative lastTap_ means no tap yet, so the first one is not held back. Returning here also
    // leaves the clocks below untouched until the gap has passed.
    if (lastTap_ >= 0 && now - lastTap_ < kMinGap) return;

    // Overlays first: a person reads them, then presses the button.
    UIController* ui = UIController::instance.get();
    Tutorial* tut = ui ? ui->tutorialUI.get() : nullptr;
    TutorialControls* controls = tut ? tut->gameObject().GetComponent<TutorialControls>() : nullptr;
    if (engine::Button* b = controls ? controls->ActiveButton() : nullptr) {
        if (overlaySince_ < 0) overlaySince_ = now;
        if (now - overlaySince_ >= kReadTime) {
            if (auto at = engine::PanelNavigation::ScreenCentre(b->gameObject())) {
                tap_(*at);
                lastTap_ = now;
            }
            // The wait starts over after a press, so a button still or newly active next time gets
            // a full kReadTime again.
            overlaySince_ = -1;
        }
        return;
    }
    overlaySince_ = -1;

    const EnemyRangeZone* zones[2] = {LeftTriggerZone::instance.get(), RightTriggerZone::instance.get()};
    for (int side = 0; side < 2; ++side) {
        if (!Ready(zones[side])) {
            // A frame without a ready front enemy clears the side's clock, so the next one to
            // arrive is given the whole reaction time.
            seenSince_[side] = -1;
            continue;
        }
        if (seenSince_[side] < 0) seenSince_[side] = now;
    }
    // While the first tutorial runs only the left side counts (right taps do nothing).
    const bool leftOnly = leftOnly_ && leftOnly_();
    int side = -1;
    // Of the sides whose wait is over, the one seen earlier wins; the strict comparison leaves a
    // tie to the left.
    for (int s = 0; s < (leftOnly ? 1 : 2); ++s)
        if (seenSince_[s] >= 0 && now - seenSince_[s] >= reaction_ &&
            (side < 0 || seenSince_[s] < seenSince_[side]))
            side = s;
    if (side < 0) return;
    bool mistake = false;
    // A draw advances the shared random source, so none is taken when a mistake is impossible, and
    // draws_ counts those that are. With a chance of 0.4, a draw of 0.25 taps the wrong side.
    if (!leftOnly && mistake_ > 0) {
        ++draws_;
        mistake = Draw(e) < mistake_;
    }
    TapSide(e, mistake ? 1 - side : side);
    // The side that was meant is reset, not the one tapped, so after a mistake the bot waits a
    // full reaction time before trying that enemy again.
    seenSince_[side] = -1;
}

float AutoplayBot::Draw(engine::Engine& e) { return e.services().random->Range(0.0f, 1.0f); }

}  // namespace game
