// The tutorial overlays. Each message sits on the floor, below the fighters
// (they stand in the middle band of the frame), with a pointer at what it
// talks about; the OK button sits under the message.
#include "game/screens/GameSceneParts.h"
#include "game/controls/FightCue.h"
#include "game/screens/GameSceneUi.h"
#include "game/controls/TutorialControls.h"
#include "hud/Tutorial.h"
#include "progression/UIController.h"

namespace game::screens {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kMessageAt{0, -290};
constexpr Vec2 kOkAt{0, -430};

struct Pointer {
    const char* arrow;
    Vec2 at;  // reference px from the centre
};

GameObject* Message(engine::Engine& e, GameObject* parent, Vec2 at, const std::string& text) {
    GameObject* box = ui::Badge(e, "Message", parent, at, {1000, 110});
    ui::Label(e, "Text", box, {0, 0}, text, ui::Type().body);
    return box;
}

void Point(engine::Engine& e, GameObject* parent, const Pointer& p) {
    ui::Label(e, "Pointer", parent, p.at, p.arrow, 110)->color = ui::Colors().accent;
}

// One overlay: a light whole-frame panel (it takes the touches meant for the
// fight) with its message, pointer and close button; inactive until a
// tutorial shows it.
GameObject* Overlay(engine::Engine& e, GameObject* parent, const char* name, const std::string& message,
                    const Pointer& pointer, engine::Ref<engine::Button>& button) {
    const engine::Color dim = ui::Colors().dim;
    GameObject* o = ui::Screen(e, name, parent, {dim.r, dim.g, dim.b, dim.a * 0.4f});
    Message(e, o, kMessageAt, message);
    Point(e, o, pointer);
    button = ui::ButtonAt(e, "CloseButton", o, kOkAt, {300, 100}, "OK");
    o->SetActive(false);
    return o;
}

}  // namespace

void BuildTutorial(engine::Engine& e, GameObject* canvas, UIController& screens) {
    GameObject* obj = ui::Fill(e, "Tutorial", canvas);
    auto* tut = obj->AddComponent<Tutorial>();
    auto* controls = obj->AddComponent<TutorialControls>();
    controls->tutorial = tut;
    // The first enemy stops at the left edge, then inside the reach on the left; the double-hit one and the
    // boss wait at the edges too; the countdown is the top centre badge.
    tut->firstTutorial1 = Overlay(e, obj, "FirstTutorial1", "An enemy comes!", {"\u25C0", {-700, -40}},
                                  controls->firstTutorial1Button);
    tut->firstTutorial2 = Overlay(e, obj, "FirstTutorial2", "He is in reach now", {"\u25BC", {-560, 200}},
                                  controls->firstTutorial2Button);
    // The last step is only a hint: it lets the tap through to the fight.
    tut->firstTutorial3 = ui::Rect(e, "FirstTutorial3", obj, {-480, kMessageAt.y}, {900, 110});
    ui::Label(e, "Message", tut->firstTutorial3.get(), {0, 0}, "\u25C0 Tap the left side", ui::Type().body);
    tut->firstTutorial3->SetActive(false);
    tut->secondTutorial1 = Overlay(e, obj, "SecondTutorial1", "This one takes two hits", {"\u25C0", {-700, -40}},
                                   controls->secondTutorial1Button);
    tut->timerTutorial = Overlay(e, obj, "TimerTutorial", "Survive until the time runs out", {"\u25C0", {250, 475}},
                                 controls->timerTutorialButton);
    tut->bossTutorial = Overlay(e, obj, "BossTutorial", "Knock the boss down", {"\u25C0", {-700, -40}},
                                controls->bossTutorialButton);
    screens.tutorialUI = tut;

    // After the first tutorial's strike: the cue on the floor (the combo shows above), then the hint about the
    // right side and misses. Neither takes touches: the fight goes on under them.
    auto* cue = obj->AddComponent<FightCue>();
    cue->ready = &ui::Label(e, "Ready", obj, {0, kMessageAt.y}, "READY...", ui::Type().heading * 1.6f)->gameObject();
    cue->fight = &ui::Label(e, "Fight", obj, {0, kMessageAt.y}, "FIGHT!", ui::Type().heading * 2.0f)->gameObject();
    cue->fight->GetComponent<engine::Text>()->color = ui::Colors().danger;
    cue->hint = ui::Badge(e, "FightHint", obj, kMessageAt, {1500, 170});
    ui::Label(e, "Sides", cue->hint.get(), {0, 35}, "\u25C0 Enemies come from both sides: tap their side \u25B6",
              ui::Type().body);
    ui::Label(e, "Miss", cue->hint.get(), {0, -40}, "A tap with no enemy in reach misses: a lunge at the air, no 3rd star",
              ui::Type().body * 0.8f)
        ->color = ui::Colors().muted;
    for (GameObject* o : {cue->ready.get(), cue->fight.get(), cue->hint.get()}) o->SetActive(false);
}

}  // namespace game::screens
