// The buttons of the screens that a scripted or automatic player presses,
// gathered when the scene is built so the menu pilot need not search for them.
#pragma once

#include <array>
#include <vector>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "platform/skeleton/SkeletonComponent.h"

namespace game {

struct ScreenButtons {
    engine::Ref<engine::Button> play;                     ///< title: play
    std::vector<engine::Ref<engine::skeleton::SkeletonComponent>> titleHeroes;  ///< the title's hero figure
    std::vector<engine::Ref<engine::Button>> levels;      ///< map: one per level, index = number - 1
    std::vector<engine::Ref<engine::GameObject>> pages;   ///< map: the pages of level buttons
    int levelsPerPage = 10;
    engine::Ref<engine::Button> pagePrev, pageNext;       ///< map: page buttons
    engine::Ref<engine::Button> mapUpgrades, mapSettings, mapHelp;
    engine::Ref<engine::Button> mapArena, mapDaily;       ///< map: the arena's ways in, once the campaign is done
    engine::Ref<engine::Button> mapWatch;                 ///< map: watch the best daily run, while one is kept
    engine::Ref<engine::Button> buyLife, buyRange, buyIncome, upgradesBack;
    engine::Ref<engine::Button> mapWardrobe, wardrobeBack;      ///< map: to the wardrobe; wardrobe: back
    std::vector<engine::Ref<engine::Button>> wardrobeChoose;  ///< wardrobe: one per outfit, buy or wear
    engine::Ref<engine::Button> upgradePointerOk;         ///< dismisses the upgrade pointer
    engine::Ref<engine::Button> settingsResume, settingsRestart, settingsMap, settingsLeave, settingsQuit;
    engine::Ref<engine::Toggle> musicToggle, soundToggle;
    engine::Ref<engine::Toggle> shakeToggle, flashToggle, largeTextToggle;  ///< comfort, kept in the settings store
    engine::Ref<engine::Slider> musicVolume, sfxVolume;  ///< volumes, kept in the settings store
    // Each volume's - and + and the frame shown while the keys and the pad have it: music, then effects.
    struct VolumeSteps {
        engine::Ref<engine::Button> less, more;
        engine::Ref<engine::GameObject> focus;
    };
    std::array<VolumeSteps, 2> volumeSteps;
    engine::Ref<engine::Button> helpClose, helpRight1, helpRight2, helpLeft1, helpLeft2;
    engine::Ref<engine::Button> completeNext, completeRetry, completeMap;
    engine::Ref<engine::Button> failedRetry, failedMap;
    engine::Ref<engine::Button> hudSettings;
    // The ads: the close button of a full-screen ad; the ad buttons of the
    // level-complete panel (x2), the map and the upgrade screen (coins).
    engine::Ref<engine::Button> adClose, adDouble, adMapCoins, adUpgradeCoins;
};

}  // namespace game
