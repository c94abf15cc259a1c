// The arena's parts of the screens: its ways in on the map (shown once the
// campaign is complete) and its score and best ten beside the failed panel.
#include "game/ArenaRun.h"
#include "game/GameSceneParts.h"
#include "game/GameSceneUi.h"
#include "progression/UIController.h"

namespace game::screens {

using engine::GameObject;

ArenaRun* BuildArena(engine::Engine& e, GameObject* scripts, UIController& screens, const ArenaRules& rules,
                     ScreenButtons& out) {
    auto* run = scripts->AddComponent<ArenaRun>();
    run->rules = rules;
    engine::Ref<ArenaRun> r = run;

    // In the map's bottom corners, beside Upgrades / Settings / Help, above the banner strip.
    if (GameObject* map = screens.chooseLevel.get()) {
        GameObject* group = ui::Rect(e, "Arena", map, {0, 0}, ui::kScreen);
        out.mapArena = ui::ButtonAt(e, "ArenaButton", group, {-790, -395}, {260, 90}, "ARENA");
        out.mapDaily = ui::ButtonAt(e, "DailyButton", group, {790, -395}, {260, 90}, "DAILY");
        run->mapBest = ui::Label(e, "ArenaBest", group, {-790, -320}, "", ui::Type().caption);
        run->mapBest->color = ui::Colors().accent;
        ui::OnPress(out.mapArena.get(), [r] { if (r) r->Enter(ArenaMode::arena); });
        ui::OnPress(out.mapDaily.get(), [r] { if (r) r->Enter(ArenaMode::daily); });
        group->SetActive(false);
        run->mapButtons = group;
    }
    // Under the failed panel's title, and the table to its right.
    if (GameObject* failed = screens.levelFilded.get()) {
        GameObject* part = ui::Rect(e, "ArenaResult", failed, {0, 0}, {1000, 700});
        run->resultScore = ui::Label(e, "ArenaScore", part, {0, -90}, "", ui::Type().body);
        run->resultScore->color = ui::Colors().accent;
        GameObject* side = ui::Badge(e, "ArenaBestTen", part, {760, 0}, {420, 640});
        run->resultTable = ui::Label(e, "Table", side, {0, 0}, "", ui::Type().caption);
        part->SetActive(false);
        run->resultPanel = part;
    }
    return run;
}

}  // namespace game::screens
