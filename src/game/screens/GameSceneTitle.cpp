// The title: a drawn dojo (a window on drifting hills and clouds, lanterns
// that sway, the floor and a mat), the hero idling on the mat, the curved
// name over him and the play button. The "mainScreen" trigger (3 s in)
// drops the name in from nothing, sweeps a light across the floor and has
// the hero strike and cheer, with the three cue events to MainAnimSound.
#include <memory>
#include <string>

#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "progression/MainAnimSound.h"
#include "progression/MainScreen.h"
#include "progression/UIController.h"

namespace game::screens {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

constexpr Vec2 kWindow{1500, 330};  // the window onto the hills, centred at kWindowY
constexpr float kWindowY = 170;
constexpr float kDriftSeconds = 24;  // one loop of the far layer
constexpr float kDriftStep = 500;    // the far layer repeats every this many px

Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1}; }

// A looping animator that moves `o` left by one repeat of its pattern, so it never jumps.
void Drift(GameObject* o, float seconds) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->Add({"drift", seconds, true, {ui::Key("", "localPosition.x", {{0, o->localPosition.x}, {seconds, o->localPosition.x - kDriftStep}})}, {}});
    c->defaultClip = "drift";
    ui::AddAnimator(o, c)->Play("drift");  // built on a shown screen: no enabling starts it
}

void Dojo(engine::Engine& e, GameObject* title) {
    const Palette& p = ui::Colors();
    const Color wall = Mix(p.backdrop, {0.55f, 0.36f, 0.22f, 1}, 0.35f);
    const Color wood = {0.36f, 0.22f, 0.13f, 1};
    const Color sky = Mix({0.55f, 0.72f, 0.92f, 1}, p.backdrop, 0.25f);

    // The far layer: sky, then hills and clouds in a band wider than the
    // window, drifting left; the wall drawn after it hides what is outside the window.
    ui::Decal(e, "Sky", title, {0, kWindowY}, kWindow, sky);
    GameObject* hills = ui::Rect(e, "Hills", title, {0, kWindowY}, {kWindow.x + 2 * kDriftStep, kWindow.y});
    GameObject* clouds = ui::Rect(e, "Clouds", title, {0, kWindowY}, {kWindow.x + 2 * kDriftStep, kWindow.y});
    for (int i = -3; i <= 4; ++i) {
        const float x = kDriftStep * static_cast<float>(i);
        GameObject* far = ui::Decal(e, "Hill", hills, {x, -150}, {300, 300}, Mix(sky, {0.2f, 0.35f, 0.45f, 1}, 0.5f));
        far->localRotation = 45;
        GameObject* near = ui::Decal(e, "Hill", hills, {x + 250, -190}, {240, 240}, Mix(sky, {0.15f, 0.3f, 0.25f, 1}, 0.7f));
        near->localRotation = 45;
        ui::Decal(e, "Cloud", clouds, {x + 120, 90 - 30.0f * static_cast<float>(i % 2)}, {220, 46}, {0.96f, 0.97f, 1, 1});
        ui::Decal(e, "Cloud", clouds, {x + 160, 112 - 30.0f * static_cast<float>(i % 2)}, {120, 40}, {0.96f, 0.97f, 1, 1});
    }
    Drift(hills, kDriftSeconds * 2);
    Drift(clouds, kDriftSeconds);

    // The wall round the window, its frame and bars.
    const float top = kWindowY + kWindow.y / 2, bottom = kWindowY - kWindow.y / 2;
    ui::Decal(e, "WallTop", title, {0, (540 + top) / 2}, {2400, 540 - top}, wall);
    ui::Decal(e, "WallLow", title, {0, (bottom - 540) / 2}, {2400, bottom + 540}, wall);
    const float side = 1250 - kWindow.x / 2;  // from the window's edge to past a wide screen's
    ui::Decal(e, "WallLeft", title, {-(kWindow.x / 2 + side / 2), kWindowY}, {side, kWindow.y}, wall);
    ui::Decal(e, "WallRight", title, {kWindow.x / 2 + side / 2, kWindowY}, {side, kWindow.y}, wall);
    ui::Decal(e, "Lintel", title, {0, top + 12}, {kWindow.x + 40, 24}, wood);
    ui::Decal(e, "Sill", title, {0, bottom - 12}, {kWindow.x + 40, 24}, wood);
    for (int i = 0; i <= 6; ++i)
        ui::Decal(e, "Bar", title, {-kWindow.x / 2 + kWindow.x / 6 * static_cast<float>(i), kWindowY}, {14, kWindow.y}, wood);
    ui::Decal(e, "Rail", title, {0, kWindowY}, {kWindow.x, 10}, wood);

    // The floor, its boards and the mat the hero stands on.
    ui::Decal(e, "Floor", title, {0, -420}, {2400, 240}, Mix(wood, {0.75f, 0.55f, 0.35f, 1}, 0.45f));
    for (int i = 0; i < 4; ++i) ui::Decal(e, "Board", title, {0, -320.0f - 60 * static_cast<float>(i)}, {2400, 4}, wood);
    ui::Decal(e, "Mat", title, {-560, -452}, {520, 40}, Mix({0.62f, 0.7f, 0.38f, 1}, wood, 0.2f));

    // Two lanterns that sway from the lintel.
    for (float x : {-820.0f, 820.0f}) {
        GameObject* pivot = ui::Rect(e, "Lantern", title, {x, top + 10}, {0, 0});
        ui::Decal(e, "Cord", pivot, {0, -40}, {6, 80}, wood);
        ui::Decal(e, "Cap", pivot, {0, -84}, {70, 14}, wood);
        ui::Decal(e, "Body", pivot, {0, -140}, {96, 104}, p.danger);
        ui::Decal(e, "Glow", pivot, {0, -140}, {60, 70}, Mix(p.danger, p.accent, 0.6f));
        ui::Decal(e, "Foot", pivot, {0, -196}, {70, 14}, wood);
        auto c = std::make_shared<engine::AnimatorController>();
        const float a = x < 0 ? 4.0f : -4.0f;
        c->Add({"sway", 3.2f, true, {ui::Key("", "localRotation", {{0, a}, {1.6f, -a}, {3.2f, a}})}, {}});
        c->defaultClip = "sway";
        ui::AddAnimator(pivot, c)->Play("sway");
    }
}

}  // namespace

void BuildTitle(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens,
                std::shared_ptr<const engine::skeleton::SkeletonData> hero, ScreenButtons& out) {
    GameObject* title = ui::Screen(e, "MainScreen", canvas, ui::Colors().backdrop);
    Dojo(e, title);

    // The light that sweeps the room when the name lands.
    GameObject* sweep = ui::Decal(e, "Sweep", title, {-1300, -60}, {140, 1300}, {1, 0.95f, 0.8f, 0.3f});
    sweep->localRotation = -20;
    sweep->SetActive(false);

    // The hero on his mat, behind the name; he wears the outfit worn.
    GameObject* fig = ui::Rect(e, "TitleHero", title, {-560, -455}, {160, 330});
    fig->localScale = {120, 120, 1};
    auto* figure = fig->AddComponent<engine::skeleton::SkeletonGraphic>();
    if (hero) figure->skeletonData = hero;
    else figure->dataPath = "skeletons/hero.json";
    figure->initialAnimation = "idle";
    figure->loop = true;
    out.titleHeroes.push_back(figure);

    // The name with a dark shadow under it, so it reads over the window's sky.
    GameObject* group = ui::Rect(e, "Title", title, {0, 200}, {1400, 300});
    engine::Text* shadow = ui::Label(e, "Shadow", group, {8, -8}, "FIGHT DOJO", ui::Type().title);
    shadow->color = {0.08f, 0.06f, 0.1f, 0.85f};
    ui::Curve(shadow, 70);
    engine::Text* name = ui::Label(e, "Name", group, {0, 0}, "FIGHT DOJO", ui::Type().title);
    name->color = ui::Colors().accent;
    ui::Curve(name, 70);
    ui::Label(e, "Subtitle", title, {0, -70}, "tap left, tap right", ui::Type().body)->color = ui::Colors().text;
    // Before the trigger the name is not there yet: it lands with the intro.
    group->localScale = {0, 0, 1};

    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip intro{"intro", 1.2f, false,
                                {ui::Key("Title", "localScale", {{0, 0}, {0.4f, 1.25f}, {0.6f, 0.95f}, {0.8f, 1}}),
                                 ui::Key("Title", "localRotation", {{0, -12}, {0.4f, 3}, {0.6f, 0}}),
                                 ui::Key("Sweep", "active", {{0, 1}, {1.2f, 0}}),
                                 ui::Key("Sweep", "localPosition.x", {{0, -1300}, {1.2f, 1300}})},
                                {{0.05f, "FirstSound"}, {0.4f, "SecondSound"}, {0.6f, "ThirdSound"}}};
    c->Add(intro, "mainScreen");
    engine::Animator* anim = ui::AddAnimator(title, c);
    auto* cues = scripts->AddComponent<MainAnimSound>();
    Ref<MainAnimSound> cue = cues;
    Ref<engine::skeleton::SkeletonGraphic> heroRef = figure;
    anim->OnEvent("FirstSound", [cue] { if (cue) cue->FirstSound(); });
    anim->OnEvent("SecondSound", [cue, heroRef] {
        if (cue) cue->SecondSound();
        // He strikes as the name lands, cheers, and goes back to his guard.
        if (auto* st = heroRef ? heroRef->animationState() : nullptr) {
            st->SetAnimation(0, "hit-5", false);
            st->AddAnimation(0, "upgrade", false, 0);
            st->AddAnimation(0, "idle", true, 0);
        }
    });
    anim->OnEvent("ThirdSound", [cue] { if (cue) cue->ThirdSound(); });

    auto* main = title->AddComponent<MainScreen>();
    main->animObject = title;
    main->mainScreen = title;
    Ref<MainScreen> m = main;
    out.play = ui::ButtonAt(e, "PlayButton", title, {0, -250}, {420, 150}, "PLAY");
    ui::OnPress(out.play.get(), [m] { if (m) m->PlayButton(); });
    screens.mainScreen = title;
}

}  // namespace game::screens
