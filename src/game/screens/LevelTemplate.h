// The one level template, cloned by every GameController::LoadLevel: the
// hero with his body, tap handler and tap areas, the attack-range zones and
// the range objects, the spawner with its pools, spawn points and boss
// portals, the tutorial markers (layers 9 and 11), the dead-enemy holder and
// the idle watchdog, wired as the fight's components expect.
//
//   Level (LevelCotroller)
//     MainFighterParent (layer 10 body) -> MainFighter (skeleton, MainFighter),
//       CharacterController (MainFighterController), LeftClickZone, RightClickZone
//       (tap areas at his feet, their boxes reaching past the screen's edges),
//       LeftTriggerZone, RightTriggerZone (layer 2), LeftRangeUpgrade, RightRangeUpgrade
//     EnemyController, LeftSpawnPoint, RightSpawnPoint, LeftPool, RightPool,
//     LeftBossPortal, RightBossPortal, BossChildeSave, DeadEnemyHolder,
//     TutorialStopLeft / TutorialStopRight (layer 11), TutorialResume (layer 9),
//     ClickZonesController
#pragma once

#include "game/screens/EnemyTemplates.h"
#include "game/tuning/Tunables.h"
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/skeleton/SkeletonData.h"

namespace game {

struct LevelTemplate {
    static constexpr float kHeroHeight = 3;      ///< the hero's body height, units
    static constexpr float kMarkerWidth = 0.2f;  ///< tutorial markers are thin walls
    static constexpr float kTapAreaOverlap = 0.25f;  ///< units each tap area reaches past the hero into the other half
    static constexpr const char* kHeroSkeleton = "skeletons/hero.json";

    // Every skeleton file the level's figures animate with (under the authored
    // folder): the hero's and the three enemy kinds'. The game reads them
    // before its first frame, so a broken one stops the run instead of
    // leaving a figure unanimated.
    static constexpr const char* kSkeletonFiles[] = {kHeroSkeleton, EnemyTemplates::kEnemySkeleton,
                                                     EnemyTemplates::kDoubleHitSkeleton, EnemyTemplates::kBossSkeleton};

    // The template as the controller clones it, with these numbers.
    // `dressed`: the hero's data with the outfits' skins (HeroOutfits); he
    // wears the outfit the wardrobe keeps as worn. Null: as authored.
    static engine::Engine::Template Make(const Tunables& t,
                                         std::shared_ptr<const engine::skeleton::SkeletonData> dressed = nullptr);
    static engine::GameObject* Build(engine::Engine& e, const Tunables& t,
                                     std::shared_ptr<const engine::skeleton::SkeletonData> dressed = nullptr);

    // What one clone is assembled from: the numbers, and the hero as he
    // looks now (his data and the outfit the wardrobe keeps as worn, read
    // at each clone: the player may change outfits between levels).
    struct Inputs {
        const Tunables& tunables;
        std::shared_ptr<const engine::skeleton::SkeletonData> heroData;  ///< null: the authored file
        std::optional<std::string> heroSkin;                             ///< with heroData: the worn outfit
    };
    static Inputs Read(engine::Engine& e, const Tunables& t,
                       std::shared_ptr<const engine::skeleton::SkeletonData> dressed);
    // The level's objects, wired as the fight's components expect; reads nothing.
    static engine::GameObject* Assemble(engine::Engine& e, const Inputs& in);
};

}  // namespace game
