// The title: the curved name, its animation (trigger "mainScreen", cue
// events to MainAnimSound) and the play button.
#include <memory>

#include "game/GameSceneParts.h"
#include "game/GameSceneUi.h"
#include "progression/MainAnimSound.h"
#include "progression/MainScreen.h"
#include "progression/UIController.h"

namespace game::screens {

using engine::GameObject;
using engine::Ref;

// The widgets go under `canvas`, but the sound script goes on `scripts`, so the cues do not depend
// on the title staying active. The title is left visible here.
void BuildTitle(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens, ScreenButtons& out) {
    GameObject* title = ui::Screen(e, "MainScreen", canvas, ui::Colors().backdrop);
    engine::Text* name = ui::Label(e, "Title", title, {0, 200}, "FIGHT DOJO", ui::Type().title);
    name->color = ui::Colors().accent;
    ui::Curve(name, 70);
    ui::Label(e, "Subtitle", title, {0, 30}, "tap left, tap right", ui::Type().body)->color = ui::Colors().muted;

    auto c = std::make_shared<engine::AnimatorController>();
    // The name grows from 0.6 to 1.15 of its size by 0.4 s, settles at 1 by 0.6 s and holds until
    // 0.8 s. The second cue falls on the peak and the third on the settling.
    engine::AnimationClip intro{"intro", 0.8f, false,
                                {ui::Key("", "localScale", {{0, 0.6f}, {0.4f, 1.15f}, {0.6f, 1}})},
                                {{0.05f, "FirstSound"}, {0.4f, "SecondSound"}, {0.6f, "ThirdSound"}}};
    c->Add(intro, "mainScreen");
    engine::Animator* anim = ui::AddAnimator(&name->gameObject(), c);
    auto* cues = scripts->AddComponent<MainAnimSound>();
    Ref<MainAnimSound> cue = cues;
    // Events are matched by name, so these strings have to equal the ones in the clip; a cue
    // renamed on one side only would go silent.
    anim->OnEvent("FirstSound", [cue] { if (cue) cue->FirstSound(); });
    anim->OnEvent("SecondSound", [cue] { if (cue) cue->SecondSound(); });
    anim->OnEvent("ThirdSound", [cue] { if (cue) cue->ThirdSound(); });

    auto* main = title->AddComponent<MainScreen>();
    main->animObject = &name->gameObject();
    main->mainScreen = title;
    Ref<MainScreen> m = main;
    out.play = ui::ButtonAt(e, "PlayButton", title, {0, -250}, {420, 150}, "PLAY");
    ui::OnPress(out.play.get(), [m] { if (m) m->PlayButton(); });
    screens.mainScreen = title;
}

}  // namespace game::screens
