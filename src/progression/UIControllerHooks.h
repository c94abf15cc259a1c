// The screens' answers to the fight: each hook forwards to the screen
// controller, and does nothing once its object is gone.
#pragma once

#include "fight/ScreenHooks.h"
#include "platform/Ref.h"

class UIController;

class UIControllerHooks : public ScreenHooks {
public:
    explicit UIControllerHooks(UIController& ui);

    // Installs a set on `ui` (FightScreens::hooks).
    static void Install(UIController& ui);

    bool MusicOn() const override;
    bool SoundOn() const override;
    void LevelLoaded() override;
    void LevelRemoved() override;
    void LoadUpgradeData() override;
    void ShowLevelStars(int index, int stars) override;
    void ShowSavedStars() override;
    void OpenReachedLevels() override;
    void ShowCoins(int coins) override;
    void ShowTotalStars(int stars) override;
    void ShowCampaignEnd(const CampaignTotals* end) override;
    void ShowCampaignDone(bool done) override;
    const Level* ChosenLevel() const override;
    void SetChosenLevel(const Level& lvl) override;

private:
    engine::Ref<UIController> ui_;
};
