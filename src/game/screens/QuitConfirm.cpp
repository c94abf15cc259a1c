// The quit confirmation panel.
#include "game/screens/QuitConfirm.h"

#include "game/controls/FightPause.h"
#include "game/screens/GameSceneUi.h"
#include "platform/Canvas.h"
#include "platform/PanelNavigation.h"
#include "platform/Services.h"
#include "platform/UiWrites.h"
#include "progression/ButtonSounds.h"

namespace game {

// A missing panel gives the same false as one already showing, and neither case touches the pause
// or the panel.
bool QuitConfirm::Ask() {
    if (!panel || panel->activeInHierarchy()) return false;
    if (pause) pause->Pause();
    panel->SetActive(true);
    return true;
}

void QuitConfirm::Awake() {
    // The hook holds a Ref rather than a bare `this`, so a call after the component is gone
    // answers false. A disabled one answers false too.
    engine().services().application.confirmQuit = [self = engine::Ref<QuitConfirm>(this)] {
        return self && self->isActiveAndEnabled() && self->Ask();
    };
}

// The hook is a single slot that Awake overwrites and this empties, so the code counts on one
// QuitConfirm at a time.
void QuitConfirm::OnDestroy() { engine().services().application.confirmQuit = nullptr; }

QuitConfirm* QuitConfirm::Build(engine::Engine& e, engine::GameObject* root, FightPause* pause) {
    engine::GameObject* canvas = e.CreateGameObject("QuitCanvas", root);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 20;
    engine::GameObject* dim = ui::Panel(e, "QuitConfirm", canvas, {0, 0}, {1920, 1080}, {0, 0, 0, 0.6f});
    engine::GameObject* box = ui::Panel(e, "Box", dim, {0, 0}, {760, 400}, {0.15f, 0.15f, 0.22f, 1});
    ui::Label(e, "Question", box, {0, 90}, "Quit the game?", 56);
    engine::Button* quit = ui::ButtonAt(e, "Quit", box, {-180, -90}, {300, 110}, "QUIT");
    engine::Button* stay = ui::ButtonAt(e, "Stay", box, {180, -90}, {300, 110}, "STAY");
    auto* nav = dim->AddComponent<engine::PanelNavigation>();
    nav->defaultButton = quit;
    nav->backButton = stay;

    // On the canvas, not on `dim`: the hook needs this component active while the panel is hidden.
    auto* self = canvas->AddComponent<QuitConfirm>();
    self->panel = dim;
    self->quitButton = quit;
    self->stayButton = stay;
    self->pause = pause;
    engine::Engine* eng = &e;
    quit->onClick.Subscribe([eng] { eng->services().application.Quit(); });
    engine::Ref<engine::GameObject> shown = dim;
    stay->onClick.Subscribe([shown] {
        if (ButtonSounds* s = ButtonSounds::instance.get()) s->RegularButtonSound();
        engine::ui::SetActive(shown, false);
    });
    // Hidden once built, so the first Ask finds the panel inactive, shows it and returns true.
    dim->SetActive(false);
    return self;
}

}  // namespace game
