// The settings: music and sound switches, the comfort switches (screen
// shake, flashes, larger text), the music and effects volumes; Resume,
// Restart, Leave in a fight, Map outside one, Quit.
#include <string>

#include "fight/GameController.h"
#include "support/ComfortSettings.h"
#include "support/VolumeSettings.h"
#include "game/controls/FightPause.h"
#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "platform/AudioSystem.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/UiWrites.h"
#include "progression/ButtonSounds.h"
#include "progression/Options.h"
#include "progression/UIController.h"

namespace game::screens {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

// A switch says ON or OFF in words as well as by its colour.
engine::Toggle* Switch(engine::Engine& e, GameObject* parent, const char* name, Vec2 at, float width, const char* caption,
                       float captionSize) {
    const Palette& c = ui::Colors();
    GameObject* o = ui::Panel(e, name, parent, at, {width, 110}, c.button);
    auto* t = o->AddComponent<engine::Toggle>();
    ui::Label(e, "Caption", o, {-55, 0}, caption, captionSize);
    GameObject* box = ui::Decal(e, "Box", o, {width / 2 - 60, 0}, {96, 70}, c.badge);
    ui::Label(e, "Off", box, {0, 0}, "OFF", ui::Type().caption * 0.9f)->color = c.muted;
    GameObject* on = ui::Decal(e, "On", box, {0, 0}, {90, 64}, c.good);
    ui::Label(e, "Text", on, {0, 0}, "ON", ui::Type().caption * 0.9f)->color = c.badge;
    t->graphic = on;
    return t;
}

// A volume: its caption, a track the finger sets (fill and handle show the
// value), - and + beside it that step it, the value in words, and a frame
// that shows while the keys and the pad have it, in one of the columns
// beside the buttons.
struct VolumeColumn {
    engine::Slider* slider = nullptr;
    engine::Button *less = nullptr, *more = nullptr;
    GameObject* focus = nullptr;
    engine::Text* value = nullptr;
};

VolumeColumn Volume(engine::Engine& e, GameObject* parent, const char* name, float x, const char* caption, int percent) {
    const Palette& c = ui::Colors();
    VolumeColumn v;
    // The column between the box's edge and the buttons is 300 px wide; the
    // track and its step buttons keep clear of both with BIG TEXT.
    GameObject* column = ui::Rect(e, name, parent, {x, -110}, {280, 220});
    // Drawn first: an outline behind the rest of the column.
    v.focus = ui::Decal(e, "Focus", column, {0, 0}, {280, 220}, c.accent);
    ui::Decal(e, "Inside", v.focus, {0, 0}, {272, 212}, c.panel);
    v.focus->SetActive(false);
    ui::Label(e, "Caption", column, {0, 75}, caption, ui::Type().button * 0.8f);
    // The touch area is taller than the track it draws, so a finger finds it.
    GameObject* o = ui::Panel(e, "Slider", column, {0, 0}, {180, 80}, {c.panel.r, c.panel.g, c.panel.b, 0});
    v.slider = o->AddComponent<engine::Slider>();
    v.slider->step = 0.05f;
    ui::Decal(e, "Track", o, {0, 0}, {180, 16}, c.empty);
    v.slider->fill = ui::Decal(e, "Fill", o, {0, 0}, {180, 16}, c.accent);
    v.slider->handle = ui::Decal(e, "Handle", o, {0, 0}, {32, 64}, c.text);
    // The ends say which one is loud without words, and each steps the value.
    v.less = ui::ButtonAt(e, "Quiet", column, {-115, 0}, {48, 64}, "-");
    v.more = ui::ButtonAt(e, "Loud", column, {115, 0}, {48, 64}, "+");
    for (engine::Button* b : {v.less, v.more})
        b->gameObject().GetComponentInChildren<engine::Text>()->fontSize = ui::Type().caption * ui::CurrentStyle().textScale;
    v.value = ui::Label(e, "Value", column, {0, -75}, std::to_string(percent) + "%", ui::Type().caption);
    v.value->color = c.accent;
    v.slider->SetValueWithoutNotify(static_cast<float>(percent) / 100.0f);
    Ref<engine::Slider> slider = v.slider;
    for (auto [b, steps] : {std::pair{v.less, -1}, std::pair{v.more, 1}}) {
        const int by = steps;
        b->onClick.Subscribe([slider, by] {
            if (!slider) return;
            const float before = slider->value();
            slider->Nudge(by);
            // The button's click, heard at the new effects volume; an end that
            // moves nothing is silent.
            if (slider->value() != before)
                if (ButtonSounds* s = ButtonSounds::instance.get()) s->RegularButtonSound();
        });
    }
    return v;
}

// Every label of the screen-space layers of the scene that holds `canvas`.
void ScaleScreenText(GameObject* canvas, float factor) {
    GameObject* root = canvas->parent();
    for (std::size_t i = 0; root && i < root->childCount(); ++i) {
        GameObject* layer = root->child(i);
        const auto* cv = layer->GetComponent<engine::Canvas>();
        if (cv && cv->renderMode == engine::RenderMode::ScreenSpaceOverlay) ui::ScaleText(*layer, factor);
    }
}

}  // namespace

void BuildSettings(engine::Engine& e, GameObject* canvas, UIController& screens, FightPause& pause, ScreenButtons& out) {
    GameObject* dim = ui::Screen(e, "Settings", canvas, ui::Colors().dim);
    GameObject* edge = ui::Panel(e, "Edge", dim, {0, 0}, {1108, 968}, ui::Colors().edge);
    GameObject* box = ui::Panel(e, "Box", edge, {0, 0}, {1100, 960}, ui::Colors().panel);
    ui::Label(e, "Title", box, {0, 410}, "SETTINGS", ui::Type().heading)->color = ui::Colors().accent;
    Options* options = screens.optionsScript.get();
    out.musicToggle = Switch(e, box, "Music", {-240, 290}, 440, "MUSIC", ui::Type().button);
    out.soundToggle = Switch(e, box, "Sound", {240, 290}, 440, "SOUND", ui::Type().button);
    out.musicToggle->SetIsOnWithoutNotify(options->musicOn);
    out.soundToggle->SetIsOnWithoutNotify(options->soundOn);
    Ref<Options> o = options;
    out.musicToggle->onValueChanged.Subscribe([o](bool on) {
        if (!o) return;
        on ? o->TurnOnMusic() : o->TurnOffMusic();
    });
    out.soundToggle->onValueChanged.Subscribe([o](bool on) {
        if (!o) return;
        on ? o->TurnOnSound() : o->TurnOffSound();
    });

    engine::SettingsStore& store = e.services().settings();
    const comfort::Switches switches = comfort::Switches::Read(store);
    const float small = ui::Type().button * 0.8f;
    out.shakeToggle = Switch(e, box, "Shake", {-355, 165}, 340, "SHAKE", small);
    out.flashToggle = Switch(e, box, "Flash", {0, 165}, 340, "FLASH", small);
    out.largeTextToggle = Switch(e, box, "LargeText", {355, 165}, 340, "BIG TEXT", small);
    out.shakeToggle->SetIsOnWithoutNotify(switches.shake);
    out.flashToggle->SetIsOnWithoutNotify(switches.flash);
    out.largeTextToggle->SetIsOnWithoutNotify(switches.largeText);
    engine::Engine* eng = &e;
    out.shakeToggle->onValueChanged.Subscribe(
        [eng](bool on) { comfort::Switches::Store(eng->services().settings(), comfort::kShakeKey, on); });
    out.flashToggle->onValueChanged.Subscribe(
        [eng](bool on) { comfort::Switches::Store(eng->services().settings(), comfort::kFlashKey, on); });
    Ref<GameObject> layers = canvas;
    out.largeTextToggle->onValueChanged.Subscribe([eng, layers](bool on) {
        comfort::Switches::Store(eng->services().settings(), comfort::kLargeTextKey, on);
        ui::Style& style = ui::CurrentStyle();
        const float to = on ? style.theme.largeTextScale : 1.0f;
        if (layers && to != style.textScale) ScaleScreenText(layers.get(), to / style.textScale);
        style.textScale = to;
    });

    // The volumes stand in the columns left and right of the buttons below the comfort row.
    const volume::Levels levels = volume::Levels::Read(store);
    const VolumeColumn music = Volume(e, box, "MusicVolume", -400, "MUSIC", levels.music);
    const VolumeColumn sfx = Volume(e, box, "SfxVolume", 400, "EFFECTS", levels.sfx);
    out.musicVolume = music.slider;
    out.sfxVolume = sfx.slider;
    out.volumeSteps = {ScreenButtons::VolumeSteps{music.less, music.more, music.focus},
                       ScreenButtons::VolumeSteps{sfx.less, sfx.more, sfx.focus}};
    struct Wire {
        engine::Slider* slider;
        engine::Text* value;
        const char* key;
    };
    for (const Wire& w : {Wire{music.slider, music.value, volume::kMusicKey}, Wire{sfx.slider, sfx.value, volume::kSfxKey}}) {
        Ref<engine::Text> label = w.value;
        const char* key = w.key;
        w.slider->onValueChanged.Subscribe([eng, label, key](float v) {
            // Whole steps of 5 %: a drag writes the store once a step, not once a frame.
            const int percent = static_cast<int>(v * 20.0f + 0.5f) * 5;
            engine::ui::SetText(label, std::to_string(percent) + "%");
            engine::SettingsStore& st = eng->services().settings();
            if (st.GetInt(key, -1) != percent) volume::Levels::Store(st, key, percent);
            volume::Apply(eng->audio().mixer(), volume::Levels::Read(st));
        });
    }

    out.settingsResume = ui::ButtonAt(e, "Resume", box, {0, 40}, {500, 100}, "RESUME");
    out.settingsRestart = ui::ButtonAt(e, "Restart", box, {0, -80}, {500, 100}, "RESTART");
    out.settingsLeave = ui::ButtonAt(e, "Leave", box, {0, -200}, {500, 100}, "LEAVE LEVEL");
    out.settingsMap = ui::ButtonAt(e, "Map", box, {0, -80}, {500, 100}, "MAP");  // where Restart is in a fight
    out.settingsQuit = ui::ButtonAt(e, "Quit", box, {0, -340}, {500, 100}, "QUIT");
    Ref<UIController> uiRef = &screens;
    Ref<FightPause> pauseRef = &pause;
    ui::OnPress(out.settingsResume.get(), [pauseRef] { if (pauseRef) pauseRef->CloseSettings(); });
    ui::OnPress(out.settingsRestart.get(), [uiRef] { if (uiRef) uiRef->RestartLevel(); });
    ui::OnPress(out.settingsLeave.get(), [uiRef] { if (uiRef) uiRef->LeaveLevel(); });
    ui::OnPress(out.settingsMap.get(), [pauseRef] { if (pauseRef) pauseRef->CloseSettings(); });
    ui::OnPress(out.settingsQuit.get(), [uiRef] { if (uiRef) uiRef->QuitApplication(); });
    dim->SetActive(false);
    screens.settings = dim;
    pause.settings = dim;

    // In a fight the settings restart or leave the level; elsewhere they lead back to where they were opened.
    Ref<GameObject> restart = &out.settingsRestart->gameObject(), leave = &out.settingsLeave->gameObject(),
                    mapB = &out.settingsMap->gameObject();
    auto open = [pauseRef, restart, leave, mapB] {
        if (!pauseRef) return;
        const GameController* gc = pauseRef->controller.get();
        const bool fight = gc && gc->gameplayActive;
        engine::ui::SetActive(restart, fight);
        engine::ui::SetActive(leave, fight);
        engine::ui::SetActive(mapB, !fight);
        pauseRef->OpenSettings();
    };
    ui::OnPress(out.hudSettings.get(), open);
    ui::OnPress(out.mapSettings.get(), open);
}

}  // namespace game::screens
