// The level-selection map: choosing a level, the locked-level notice, and
// the stars and locks filled from the progress.
#include "progression/ChoseLevel.h"

#include "fight/GameController.h"
#include "save/SaveSystem.h"
#include "progression/UIController.h"
#include "sound/SoundController.h"

using QV::Sound::SoundController;

// Takes the level's number, not its index: 3 reads levels[2], and a number outside the list does
// nothing.
void ChoseLevel::LevelSelected(int i) {
    GameController* gc = GameController::instance.get();
    const int index = i == 1 ? 0 : i - 1;
    if (index < 0 || index >= static_cast<int>(levels.size())) return;
    // Level 1 skips the star check, as does any level while there is no GameController. With 9
    // stars, a level requiring 10 is refused.
    if (i != 1 && gc && gc->totalStars < levels[index].requiresStars) {
        // A press while the notice is up starts no second routine, so the first one's end can't
        // cut a newer notice short.
        if (index < static_cast<int>(buttonStars.size()) && !buttonStars[index].infoActive)
            StartCoroutine(StarsInfoPopUp(index));
        return;
    }
    // Kept beyond this call because UIController::RestartLevel reloads the level from here.
    choosenLvl = levels[index];
    if (UIController* ui = UIController::instance.get()) {
        if (ui->chooseLevel) ui->chooseLevel->SetActive(false);
        if (ui->loading) ui->loading->SetActive(true);
    }
    if (SoundController::Instance) SoundController::Instance->FadeOutSound(SoundController::Instance->Data().themeMusic);
    StartCoroutine(LoadGameplay(*choosenLvl));
}

// The level is taken by value, so the routine holds its own copy across the waits even if
// choosenLvl changes.
engine::Routine ChoseLevel::LoadGameplay(Level lvl) {
    co_await engine::Seconds{kLoadDelay};
    if (GameController* gc = GameController::instance.get()) gc->LoadLevel(lvl);
    co_await engine::Seconds{kLoadingHideDelay};
    if (UIController* ui = UIController::instance.get(); ui && ui->loading) ui->loading->SetActive(false);
}

// Does not check i itself; the caller must pass a valid buttonStars index.
engine::Routine ChoseLevel::StarsInfoPopUp(int i) {
    buttonStars[i].infoActive = true;
    if (buttonStars[i].starsInfo) buttonStars[i].starsInfo->SetActive(true);
    co_await engine::Seconds{2};
    buttonStars[i].infoActive = false;
    if (buttonStars[i].starsInfo) buttonStars[i].starsInfo->SetActive(false);
}

// Only switches icons on: 2 stars light icons 0 and 1, and a later call with 1 leaves both lit.
void ChoseLevel::ShowButtonStars(int i, int stars) {
    if (i < 0 || i >= static_cast<int>(buttonStars.size())) return;
    auto& icons = buttonStars[i].stars;
    for (int s = 0; s < stars && s < static_cast<int>(icons.size()); ++s)
        if (icons[s]) icons[s]->SetActive(true);
}

void ChoseLevel::OpenButton(int i) {
    if (i < 0 || i >= static_cast<int>(buttonStars.size())) return;
    ButtonStars& b = buttonStars[i];
    if (b.locker) b.locker->SetActive(false);
    if (b.inActive) b.inActive->SetActive(false);
    if (b.path) b.path->SetActive(true);
}

void ChoseLevel::ShowCampaignDone(bool done) {
    if (title) title->SetActive(!done);
    if (campaignDone) campaignDone->SetActive(done);
}

void ChoseLevel::LoadStars() {
    for (const Level_Data& e : SaveSystem::currentSaveData.levels) ShowButtonStars(e.lvlIndex, e.stars);
}

// Goes by the GameController's list while LevelSelected goes by this map's own, so an index must
// mean the same level in both. Having exactly the required stars opens a level in either.
void ChoseLevel::LoadLocker() {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    for (std::size_t i = 0; i < gc->levels.size(); ++i)
        if (gc->totalStars >= gc->levels[i].level.requiresStars) OpenButton(static_cast<int>(i));
}

void ChoseLevel::GenerateLevelsRequireStars() {
    for (std::size_t i = 0; i < levels.size() && i < buttonStars.size(); ++i)
        if (buttonStars[i].starsRequires) buttonStars[i].starsRequires->text = std::to_string(levels[i].requiresStars);
}
