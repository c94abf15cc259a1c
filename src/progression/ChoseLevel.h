// The level-selection map: one button per level with its best stars and its
// lock, the coin and star labels, and the start of a chosen level behind the
// loading panel.
#pragma once

#include <optional>
#include <vector>

#include "fight/Level.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"

// The widgets of one level button.
struct ButtonStars {
    std::vector<engine::Ref<engine::GameObject>> stars;  ///< three star icons; the first n show n stars
    engine::Ref<engine::GameObject> inActive;            ///< locked look; hidden when the level opens
    engine::Ref<engine::GameObject> locker;              ///< lock icon; hidden when the level opens
    engine::Ref<engine::GameObject> path;                ///< path to the level; shown when it opens
    engine::Ref<engine::Text> starsRequires;             ///< the stars the level requires
    engine::Ref<engine::GameObject> starsInfo;           ///< "more stars needed" notice, 2 s
    bool infoActive = false;                             ///< that notice is showing
};

class ChoseLevel : public engine::Component {
public:
    static constexpr float kLoadDelay = 3.5f;        ///< s from the press to LoadLevel
    static constexpr float kLoadingHideDelay = 0.5f;  ///< s from LoadLevel to hiding the loading panel

    engine::Ref<engine::Text> coinTextCooseLevel;  ///< coin balance on the map
    engine::Ref<engine::Text> coinTextUpgrade;     ///< coin balance on the upgrade screen
    engine::Ref<engine::Text> totalStars;          ///< star total
    std::vector<Level> levels;                     ///< every level; index = number - 1
    std::vector<ButtonStars> buttonStars;          ///< same order as levels
    std::optional<Level> choosenLvl;               ///< the level last chosen (restart reloads it)
    engine::Ref<engine::GameObject> title;         ///< "CHOOSE A LEVEL", while the campaign is open
    engine::Ref<engine::GameObject> campaignDone;  ///< "CAMPAIGN COMPLETE", once its last level is won

    void LevelSelected(int i);
    engine::Routine LoadGameplay(Level lvl);
    engine::Routine StarsInfoPopUp(int i);
    void LoadStars();
    void LoadLocker();
    void GenerateLevelsRequireStars();

    // Shows the first `stars` star icons of button i (none past the list).
    void ShowButtonStars(int i, int stars);
    // The map's title: the campaign done, or a level to choose.
    void ShowCampaignDone(bool done);
    // Opens button i: hides the lock and the locked look, shows the path.
    void OpenButton(int i);
};
