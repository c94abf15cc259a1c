// The title screen.
#include "progression/MainScreen.h"

#include "platform/Animator.h"
#include "platform/UiWrites.h"
#include "progression/ChoseLevel.h"
#include "progression/UIController.h"
#include "save/SaveSystem.h"
#include "sound/SoundController.h"

using QV::Sound::SoundController;

// Start only launches the coroutine that brings in the animation and the theme, while PlayButton
// acts on its own and does not wait for it. Leaving the title screen goes either to the map or
// directly into a level.
void MainScreen::Start() { StartCoroutine(WaitForLoadingFinish()); }

engine::Routine MainScreen::WaitForLoadingFinish() {
    co_await engine::Seconds{kAnimationDelay};
    if (animObject)
        if (auto* anim = animObject->GetComponent<engine::Animator>()) anim->SetTrigger("mainScreen");
    if (SoundController* sc = SoundController::Instance.get())
        sc->Play(QV::Sound::Data::Type::Music, sc->Data().themeMusic);
}

void MainScreen::PlayButton() {
    UIController* ui = UIController::instance.get();
    // A new player skips the map: LevelSelected(1) needs no stars and shows the loading panel
    // itself.
    if (SaveSystem::currentSaveData.firstTimePlay) {
        if (ui && ui->chooseLevelScript) ui->chooseLevelScript->LevelSelected(1);
    } else if (ui) {
        engine::ui::SetActive(ui->chooseLevel, true);
    }
    engine::ui::SetActive(mainScreen, false);
}
