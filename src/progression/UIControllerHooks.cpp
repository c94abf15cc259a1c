// Forwarding the fight's hooks to the screen controller.
#include "progression/UIControllerHooks.h"

#include <memory>

#include "progression/UIController.h"

// Connects the fight's hook interface to the screen controller, one call to the method of the same
// name. The set is stored on the controller it points back to, and reaches it through a Ref
// instead of owning it. Each hook tests that Ref first: once it reads null, commands do nothing,
// switch queries answer false and the chosen level is null.
UIControllerHooks::UIControllerHooks(UIController& ui) : ui_(&ui) {}

// Assigning ui.hooks replaces a set installed earlier, so the fight must reach its hooks through
// that member after this call.
void UIControllerHooks::Install(UIController& ui) { ui.hooks = std::make_unique<UIControllerHooks>(ui); }

bool UIControllerHooks::MusicOn() const { return ui_ && ui_->MusicOn(); }
bool UIControllerHooks::SoundOn() const { return ui_ && ui_->SoundOn(); }

void UIControllerHooks::LevelLoaded() {
    if (ui_) ui_->LevelLoaded();
}
void UIControllerHooks::LevelRemoved() {
    if (ui_) ui_->LevelRemoved();
}
void UIControllerHooks::LoadUpgradeData() {
    if (ui_) ui_->LoadUpgradeData();
}
void UIControllerHooks::ShowLevelStars(int index, int stars) {
    if (ui_) ui_->ShowLevelStars(index, stars);
}
void UIControllerHooks::ShowSavedStars() {
    if (ui_) ui_->ShowSavedStars();
}
void UIControllerHooks::OpenReachedLevels() {
    if (ui_) ui_->OpenReachedLevels();
}
void UIControllerHooks::ShowCoins(int coins) {
    if (ui_) ui_->ShowCoins(coins);
}
void UIControllerHooks::ShowTotalStars(int stars) {
    if (ui_) ui_->ShowTotalStars(stars);
}
void UIControllerHooks::ShowCampaignEnd(const CampaignTotals* end) {
    if (ui_) ui_->ShowCampaignEnd(end);
}
void UIControllerHooks::ShowCampaignDone(bool done) {
    if (ui_) ui_->ShowCampaignDone(done);
}
const Level* UIControllerHooks::ChosenLevel() const { return ui_ ? ui_->ChosenLevel() : nullptr; }
void UIControllerHooks::SetChosenLevel(const Level& lvl) {
    if (ui_) ui_->SetChosenLevel(lvl);
}
