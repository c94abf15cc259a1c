// The arena's parts of the screens: its ways in on the map (shown once the
// campaign is complete) and its score and best ten beside the failed panel.
#include <vector>

#include "game/arena/ArenaRun.h"
#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "hud/GameplayUI.h"
#include "platform/Graphic.h"
#include "progression/UIController.h"

namespace game::screens {

using engine::GameObject;

ArenaRun* BuildArena(engine::Engine& e, GameObject* scripts, UIController& screens, const ArenaRules& rules,
                     ScreenButtons& out) {
    auto* run = scripts->AddComponent<ArenaRun>();
    run->rules = rules;
    engine::Ref<ArenaRun> r = run;

    // Between the map's title and its first row of levels, where the star
    // notices show only while a level is locked (none is, once the campaign is done).
    if (GameObject* map = screens.chooseLevel.get()) {
        GameObject* group = ui::Rect(e, "Arena", map, {0, 0}, ui::kScreen);
        out.mapArena = ui::ButtonAt(e, "ArenaButton", group, {-150, 360}, {260, 80}, "ARENA");
        out.mapDaily = ui::ButtonAt(e, "DailyButton", group, {150, 360}, {260, 80}, "DAILY");
        run->mapBest = ui::Label(e, "ArenaBest", group, {-430, 360}, "", ui::Type().caption);
        run->mapBest->color = ui::Colors().accent;
        run->mapDaily = ui::Label(e, "DailyState", group, {470, 360}, "", ui::Type().caption);
        run->mapDaily->color = ui::Colors().accent;
        // Under DAILY, in the band between the two rows of levels.
        out.mapWatch = ui::ButtonAt(e, "WatchButton", group, {150, -30}, {300, 80}, "WATCH BEST");
        run->mapWatch = &out.mapWatch->gameObject();
        run->mapWatch->SetActive(false);
        GameObject* notice = ui::Badge(e, "WatchNotice", group, {0, -30}, {1620, 250});
        run->mapWatchNoticeText = ui::Label(e, "Text", notice, {0, 0}, "", ui::Type().caption);
        run->mapWatchNoticeText->color = ui::Colors().accent;
        // Over the levels for a while: a press there still reaches them.
        std::vector<engine::Graphic*> drawn;
        notice->GetComponentsInChildren(drawn, true);
        for (engine::Graphic* g : drawn) g->raycastTarget = false;
        notice->SetActive(false);
        run->mapWatchNotice = notice;
        ui::OnPress(out.mapWatch.get(), [r] { if (r) r->AskToWatch(); });
        ui::OnPress(out.mapArena.get(), [r] { if (r) r->Enter(ArenaMode::arena); });
        ui::OnPress(out.mapDaily.get(), [r] { if (r) r->Enter(ArenaMode::daily); });
        group->SetActive(false);
        run->mapButtons = group;
    }
    // Beside the HUD's enemies badge, which counts the score in the arena.
    if (GameplayUI* hud = screens.gameplay.get(); hud && hud->enemyNumber) {
        run->hudWave = ui::Label(e, "ArenaWave", hud->enemyNumber.get(), {250, 0}, "", ui::Type().caption);
        run->hudWave->color = ui::Colors().accent;
        run->hudWave->gameObject().SetActive(false);
    }
    // Under the failed panel's title, and the table to its right.
    if (GameObject* failed = screens.levelFilded.get()) {
        GameObject* part = ui::Rect(e, "ArenaResult", failed, {0, 0}, {1000, 700});
        run->resultScore = ui::Label(e, "ArenaScore", part, {0, -90}, "", ui::Type().body);
        run->resultScore->color = ui::Colors().accent;
        GameObject* side = ui::Badge(e, "ArenaBestTen", part, {720, 0}, {380, 640});
        run->resultTable = ui::Label(e, "Table", side, {0, 0}, "", ui::Type().caption);
        part->SetActive(false);
        run->resultPanel = part;
    }
    return run;
}

}  // namespace game::screens
