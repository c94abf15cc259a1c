// Enemy behaviour: walking and its gates, the contact with the hero and the
// strike, walking again after the contact, the tutorial stops and the save
// at every contact.
#include <algorithm>
#include <string>

#include "fight/PhysicsLayers.h"
#include "fight/ClickZonesController.h"
#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fixtures/EnemySceneFixture.h"
#include "game/screens/EnemyTemplates.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Button.h"
#include "platform/FakeFiles.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/RecordingDevice.h"
#include "platform/ScriptedRandom.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "hud/GameplayUI.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "progression/Options.h"
#include "hud/Tutorial.h"
#include "progression/UIController.h"
#include "save/SaveSystem.h"
#include "platform/Audio.h"
#include "sound/AudioContainerJson.h"
#include "sound/SoundController.h"

namespace enemy_test {
namespace {

// Each test puts real enemy templates into the scene, steps a fixed number of frames or until a
// flag changes, and reads the outcome from positions, flags and the walking handle. The enemies
// share their state through the spawner: canMove holds every walker, canHitPlayer says whether a
// strike may begin. A test that loops over cases must therefore put these back and remove its
// enemy before the next turn.
struct EnemyTest : EnemySceneFixture {
    // The base class, and with it the engine, is built first, so the recording device is already
    // in the services when SetUp runs and counts vibrations from the first frame.
    engine::RecordingDevice& device = engine::Services::Install<engine::RecordingDevice>(e.services().device);
    Tutorial* overlays = nullptr;
    GameplayUI* hud = nullptr;

    void SetUp() override {
        EnemySceneFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the scene would be dereferenced after a setup that stopped halfway.
        if (HasFatalFailure()) return;
        overlays = scene->tutorial.get();
        hud = scene->hud.get();
    }

    // Places an enemy at x and starts it walking without the spawner's timing. The side picks the
    // pool and is stored in spawn before the walk starts, since it decides the direction and the
    // side of the hero it ends on. The speed goes to the shared controller, so a later call
    // replaces it for enemies already there; speed 0 gives an enemy that stands on a spot and only
    // makes contacts.
    Enemy* Walker(int side, float x, float speed, const engine::Engine::Template& t = game::EnemyTemplates::Enemy) {
        engine::GameObject* o = e.Instantiate(t, (side == 0 ? ec->leftPool : ec->rightPool).get());
        o->SetPosition({x, 0, 0});
        Enemy* en = EnemyOf(o);
        en->spawn = side;
        ec->enemyMoveSpeed = speed;
        en->SingleEnemyMove();
        return en;
    }
    float X(const Enemy* en) const { return en->gameObject().position().x; }
    // Where the level template's marker of that name stands.
    float MarkerX(const char* name) const { return LevelPart(name)->position().x; }
    // The coin balance in the save file; -1 while there is none.
    int SavedCoins() {
        auto* files = static_cast<engine::FakeFiles*>(e.services().files.get());
        const auto it = files->files.find(SaveSystem::SavePath(e.services()));
        SaveData d;
        std::string error;
        // The iterator is checked first, so a missing file is never read; a file that fails to
        // parse also gives -1.
        const bool read = it != files->files.end() && SaveSystem::Deserialize(it->second, "SaveGame.qv", d, error);
        return read ? d.coinsNum : -1;
    }
    // Looks at the object's own active flag, not its parents'; an empty reference counts as
    // hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(EnemyTest, WalksTowardTheHeroFromEitherSideAtItsSpeed) {
    Enemy* r = Walker(1, 15, 3);
    Enemy* l = Walker(0, -15, 3);
    Frames(2);
    // The starting positions are taken after two frames, so start-up doesn't enter the measure:
    // one second is 60 frames, which at speed 3 is 3 units.
    const float r0 = X(r), l0 = X(l);
    Seconds(1);
    EXPECT_NEAR(X(r), r0 - 3, 1e-3f);
    EXPECT_NEAR(X(l), l0 + 3, 1e-3f);
    EXPECT_EQ(r->enemySkeleton->AnimationName(), "idle");
}

// An enemy the hero got past (a long dash with range steps, a miss's lunge)
// used to walk on its side's way, away from him for good: the level kept an
// enemy nobody could reach and never ended. It turns back to him, reaches
// him and is placed beside him on its own side.
TEST_F(EnemyTest, AnEnemyBehindTheHeroTurnsBackAndReachesHim) {
    // Read afresh at each use, because a strike makes the hero retreat; start keeps the place he
    // had before the first enemy.
    const auto heroX = [&] { return ec->mainFighter->gameObject().position().x; };
    const float start = heroX();
    for (const int side : {1, 0}) {
        // From the right and left behind him (at his left), or the other way about.
        Enemy* en = Walker(side, side == 1 ? start - 6 : start + 6, 3);
        Frames(2);
        const float x0 = X(en);
        Seconds(0.5f);
        if (side == 1)
            EXPECT_GT(X(en), x0) << "toward the hero";
        else
            EXPECT_LT(X(en), x0) << "toward the hero";
        // The right-hand enemy began 6 units to his left, so being to his right means it was
        // placed there by the contact. At speed 3 the 6 units take about 2 s, well inside the 5 s
        // limit.
        ASSERT_TRUE(StepUntil([&] { return side == 1 ? X(en) > heroX() : X(en) < heroX(); }, 5))
            << "side " << side << ": reaches him and is placed on its own side";
        Seconds(1);  // its strike's release (hosted by it) has let the enemies walk again
        e.Destroy(&en->gameObject());
        Frames(2);
    }
}

TEST_F(EnemyTest, WaitsForCanMoveAndStandsWhileItIsFalse) {
    ec->canMove = false;
    Enemy* en = Walker(1, 15, 6);
    Seconds(1);
    EXPECT_FLOAT_EQ(X(en), 15);
    ec->canMove = true;
    Seconds(0.5f);
    // Half a second at speed 6 is about 3 units, from 15 to 12, so the bound of 13 leaves a unit
    // of slack.
    EXPECT_LT(X(en), 13);
    ec->canMove = false;
    const float x = X(en);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(en), x);
    EXPECT_TRUE(en->singleEnemyMove.running()) << "frozen, still walking";
}

TEST_F(EnemyTest, WalkingEndsForGoodWhenTheHeroFallsTheEnemyIsStruckOrTheTimerFinishes) {
    struct Case {
        // A plain function pointer, so the lambdas can't capture; whatever a case changes is
        // passed in by reference.
        const char* what;
        void (*end)(EnemyController&, GameController&, Enemy&);
    };
    const Case cases[] = {
        {"hero down", [](EnemyController& c, GameController&, Enemy&) { c.mainfighterAlive = false; }},
        {"struck", [](EnemyController&, GameController&, Enemy& en) { en.destroyed = true; }},
        {"timer", [](EnemyController&, GameController& g, Enemy&) { g.timerFinish = true; }},
    };
    for (const Case& c : cases) {
        ec->mainfighterAlive = true;
        gc->timerFinish = false;
        Enemy* en = Walker(1, 15, 6);
        Seconds(0.2f);
        c.end(*ec, *gc, *en);
        Frames(1);
        const float x = X(en);
        // All three causes are undone before waiting. If the enemy still stands, its walk has
        // ended and isn't merely held by a condition, as it is with canMove.
        ec->mainfighterAlive = true;
        gc->timerFinish = false;
        en->destroyed = false;
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(X(en), x) << c.what;
        EXPECT_FALSE(en->singleEnemyMove.running()) << c.what;
        // The handle is kept, so only a contact with the hero restarts walking.
        en->SingleEnemyMove();
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(X(en), x) << c.what;
        // Detaching takes the enemy out of the pool at once, so the next case begins without it.
        en->gameObject().SetParent(nullptr);
        e.Destroy(&en->gameObject());
    }
}

TEST_F(EnemyTest, PlaysDashWhileWalkingOnceTheBossHasBeenKnockedBack) {
    ec->dash = true;
    Enemy* en = Walker(1, 15, 6);
    // At speed 6 this covers about 1.2 units from 15, so the enemy is still far from the hero and
    // the animation read is that of walking.
    Seconds(0.2f);
    EXPECT_EQ(en->enemySkeleton->AnimationName(), "dash");
    EXPECT_FALSE(en->enemySkeleton->animationState()->GetCurrent(0)->loop);
}

TEST_F(EnemyTest, ContactWithTheHeroSnapsTheEnemyBesideHimAndStrikesOnce) {
    MainFighter* fighter = MainFighter::instance.get();
    fighter->blood = heroSkeletonObject->AddComponent<engine::ParticleSystem>();  // the template has no burst
    ClickZonesController* idle = ClickZonesController::instance.get();
    random.ints = {2};  // hit-2
    Enemy* en = Walker(1, 4, 10);
    gc->comboStrike = 7;
    hud->comboStrikeText->text = "7";
    Frames(1);
    // Set well above the checked bound, so a value under 0.1 right after the contact shows that
    // the contact reset it.
    idle->idleTime = 5;
    // canHitPlayer turns false when a strike begins. StepUntil tests it before each step, so the
    // checks below see the frame of the strike, before the retreat has carried the hero away.
    ASSERT_TRUE(StepUntil([&] { return !ec->canHitPlayer; }, 2));
    EXPECT_LT(idle->idleTime, 0.1f);
    EXPECT_TRUE(fighter->blood->isPlaying());
    EXPECT_NEAR(X(en), Enemy::kStrikeOffset, 1e-4f) << "placed at the hero's x + 1.6";
    EXPECT_FALSE(ec->canMove);
    EXPECT_EQ(gc->comboStrike, 0);
    EXPECT_EQ(hud->comboStrikeText->text, "0");
    EXPECT_EQ(en->enemySkeleton->AnimationName(), "hit-2");
    EXPECT_EQ(ec->mainFighter->AnimationName(), "damage");
    EXPECT_EQ(device.vibrations, 1);
    EXPECT_EQ(ec->retritingType, Retriting::right);
    // The hero retreats left; 0.8 s after the strike the enemies walk again.
    Seconds(0.5f);
    EXPECT_LT(hero->position().x, -5);
    // The two flags come back at different times: after 0.5 s the hero can be hit again while the
    // enemies are still held, and by 0.9 s the 0.8 s release has passed.
    EXPECT_TRUE(ec->canHitPlayer);
    EXPECT_FALSE(ec->canMove);
    Seconds(0.4f);
    EXPECT_TRUE(ec->canMove);
    EXPECT_EQ(device.vibrations, 1);
}

TEST_F(EnemyTest, StrikingTheStrikerDownAtOnceStillReleasesTheEnemiesAfterTheRetreat) {
    Enemy* en = Walker(1, 4, 10);
    ASSERT_TRUE(StepUntil([&] { return !ec->canHitPlayer; }, 2));
    e.Destroy(&en->gameObject());  // the hero's answer lands before the release
    // Longer than the 0.8 s release. If it were lost with the striker, canMove would stay false
    // and every other enemy would stand still.
    Seconds(0.9f);
    EXPECT_TRUE(ec->canHitPlayer);
    EXPECT_TRUE(ec->canMove);
    EXPECT_EQ(ec->retritingType, Retriting::none);
}

TEST_F(EnemyTest, LeftEnemyIsPlacedLeftOfTheHeroWhateverItsPosition) {
    hero->SetPosition({3, 0, 0});
    // With speed 0 only the contact can move it, from 3.5 to 3 - 1.6 = 1.4, across the hero to its
    // own side.
    Enemy* en = Walker(0, 3.5f, 0);  // overlapping the hero from the start, right of him
    ASSERT_TRUE(StepUntil([&] { return !ec->canHitPlayer; }, 1));
    EXPECT_NEAR(X(en), 3 - Enemy::kStrikeOffset, 1e-4f);
    // A contact clears the handle, unlike a walk ended by the hero's fall, which keeps it; an
    // empty handle is what lets SingleEnemyMove start again.
    EXPECT_FALSE(en->singleEnemyMove.valid());
}

TEST_F(EnemyTest, EnemyArrivingDuringAnotherStrikeStandsBesideTheHeroWithoutStriking) {
    // Stands in for a strike by another enemy that is still going on.
    ec->canHitPlayer = false;
    Enemy* en = Walker(1, 3, 10);
    Seconds(0.5f);
    EXPECT_NEAR(X(en), Enemy::kStrikeOffset, 1e-4f);
    EXPECT_EQ(device.vibrations, 0);
    EXPECT_NE(en->enemySkeleton->AnimationName(), "hit-1");
    EXPECT_NE(en->enemySkeleton->AnimationName(), "hit-2");
    // No strike happened, so canMove was not cleared; the enemy stands because its walk ended at
    // the contact.
    Seconds(1);
    EXPECT_NEAR(X(en), Enemy::kStrikeOffset, 1e-4f) << "stands there, not walking";
}

TEST_F(EnemyTest, StruckOrComboDestroyedEnemyDoesNotStrike) {
    for (bool combo : {false, true}) {
        Enemy* en = Walker(1, 3, 10);
        (combo ? en->destroyedInCombo : en->destroyed) = true;
        Seconds(0.3f);
        // Still true only if no strike began. Each flag is tried on an enemy of its own, so either
        // one must be enough.
        EXPECT_TRUE(ec->canHitPlayer) << "combo " << combo;
        EXPECT_EQ(device.vibrations, 0);
        en->gameObject().SetParent(nullptr);
        e.Destroy(&en->gameObject());
        Frames(2);
    }
}

TEST_F(EnemyTest, WalksAgainWhenTheHeroMovesOffIt) {
    ec->canHitPlayer = false;  // no strike, so no retreat moves the hero
    Enemy* en = Walker(1, 5, 4);
    // Six units at speed 4, more than the 5 to the hero, so the contact has happened by now.
    Seconds(1.5f);
    ASSERT_FALSE(en->singleEnemyMove.valid());
    EXPECT_NEAR(X(en), Enemy::kStrikeOffset, 1e-4f) << "stays in contact where it was placed";
    hero->SetPosition({-10, 0, 0});
    Seconds(0.5f);
    EXPECT_TRUE(en->singleEnemyMove.running());
    // Half a second at speed 4 is up to 2 units, from 1.6 to about -0.4, so the bound of 0.6
    // allows for a few frames' delay before the walk restarts.
    EXPECT_LT(X(en), Enemy::kStrikeOffset - 1);
}

TEST_F(EnemyTest, EveryContactStartSavesTheGame) {
    // A save writes the controller's progress as it stands, so a balance
    // changed before a contact is in the file after it, and only then.
    Walker(1, 30, 0);
    Frames(2);
    gc->incomeCoinsNum = 11;
    // A trigger given no layer of its own, dropped on the standing enemy: the save must follow
    // from any contact, not just from the hero or a tutorial marker.
    Point("Plain", 30)->AddComponent<engine::BoxTrigger2D>();
    Frames(3);
    EXPECT_EQ(SavedCoins(), 11);
    gc->incomeCoinsNum = 12;
    Marker("Stop", PhysicsLayers::kTutorialStop, 30);
    Frames(3);
    EXPECT_EQ(SavedCoins(), 12);
    gc->incomeCoinsNum = 13;
    Frames(3);
    EXPECT_EQ(SavedCoins(), 12) << "no contact began, so nothing saved";
}

TEST_F(EnemyTest, FirstTutorialStopsAtTheStopMarkerAndStartsSpawningAtTheResumeMarker) {
    gc->lvl1Tutorial = true;
    ec->enemyNumber = 3;
    ec->enemySpawnLowerLimit = ec->enemySpawnUpperLimit = 5;
    ec->Tutorial();
    ec->enemyMoveSpeed = 10;
    ASSERT_TRUE(StepUntil([&] { return Shown(overlays->firstTutorial1); }, 2));
    EXPECT_FALSE(ec->canMove);
    EXPECT_FALSE(hud->settingsButton->interactable);
    // Of the 3 enemies the tutorial's own has taken one; the first regular spawn, after the second
    // overlay, takes the count to 1.
    EXPECT_EQ(ec->enemyNumber, 2) << "no regular spawn yet";

    ec->canMove = true;  // the overlay's control releases the enemy
    ASSERT_TRUE(StepUntil([&] { return Shown(overlays->firstTutorial2); }, 2));
    EXPECT_FALSE(Shown(overlays->firstTutorial1));
    EXPECT_FALSE(ec->canMove);
    EXPECT_TRUE(ec->newEnemy.valid()) << "regular spawning began";
    Frames(2);
    EXPECT_EQ(ec->enemyNumber, 1);
}

TEST_F(EnemyTest, DoubleHitTutorialFiresOnlyForADoubleHitEnemy) {
    gc->lvl2Tutorial = true;
    ec->tutorialLvl2 = true;
    const float stop = MarkerX("TutorialStopRight");
    // Standing on the marker at speed 0, it makes the contact without a walk. The tutorial flags
    // must survive it, so that the overlay is still due for the double-hit enemy.
    Enemy* normal = Walker(1, stop, 0);
    Frames(3);
    EXPECT_FALSE(Shown(overlays->secondTutorial1));
    EXPECT_TRUE(ec->canMove);
    EXPECT_TRUE(gc->lvl2Tutorial);
    EXPECT_TRUE(hud->settingsButton->interactable);

    Enemy* dbl = Walker(1, stop, 0, game::EnemyTemplates::DoubleHitEnemy);
    // Set after Walker returns but before a frame runs, so it is in place when the contact with
    // the marker is handled.
    dbl->doubleHitEnemy = true;
    Frames(3);
    EXPECT_TRUE(Shown(overlays->secondTutorial1));
    EXPECT_FALSE(hud->settingsButton->interactable);
    EXPECT_FALSE(ec->canMove);
    EXPECT_FALSE(ec->tutorialLvl2);
    EXPECT_FALSE(gc->lvl2Tutorial);
    EXPECT_FALSE(ec->leftClickArea->GetComponent<engine::BoxTrigger2D>()->enabled());
    EXPECT_FALSE(ec->rightClickArea->GetComponent<engine::BoxTrigger2D>()->enabled());
    (void)normal;
}

TEST_F(EnemyTest, TimerTutorialHaltsTheCountdownAndBossTutorialStopsTheBoss) {
    gc->lvl3Tutorial = true;
    ec->tutorialTimer = true;
    gc->survivalPause = true;
    gc->survival = true;
    const float stop = MarkerX("TutorialStopRight");
    Walker(1, stop, 0);
    Frames(3);
    EXPECT_TRUE(Shown(overlays->timerTutorial));
    EXPECT_FALSE(hud->settingsButton->interactable);
    EXPECT_TRUE(gc->countdownHeld);
    EXPECT_FALSE(gc->CountdownRuns());
    EXPECT_TRUE(gc->survival) << "held, the level is still a survival level";
    EXPECT_FALSE(gc->lvl3Tutorial);
    EXPECT_FALSE(ec->tutorialTimer);
    EXPECT_FALSE(ec->canMove);
    // Both tutorials use the same marker; the flags on the controllers decide which overlay
    // appears, and only the timer's were set.
    EXPECT_FALSE(Shown(overlays->bossTutorial));

    // Undoes what the timer overlay left behind, so the false values checked below can only come
    // from the boss tutorial.
    ec->canMove = true;
    hud->settingsButton->interactable = true;
    gc->lvl4Tutorial = true;
    ec->bossTutorial = true;
    Walker(1, stop, 0, game::EnemyTemplates::Boss);
    Frames(3);
    EXPECT_TRUE(Shown(overlays->bossTutorial));
    EXPECT_FALSE(hud->settingsButton->interactable);
    EXPECT_FALSE(gc->lvl4Tutorial);
    EXPECT_FALSE(ec->bossTutorial);
    EXPECT_FALSE(ec->canMove);
}

TEST_F(EnemyTest, StrikeSoundsTheEnemyPunchAndTheHeroDamageOnlyWhileSoundIsOn) {
    QV::Sound::SoundController* sound = QV::Sound::SoundController::Instance.get();  // the scene's, with no catalogue
    // One clip for each sound, so the random draw has a single outcome and the names can be
    // compared exactly.
    const char* catalogue = R"({"CharacterSounds": [
        {"type": "player", "damageSFX": [{"sfx": {"AudioClip": "hero_damage_1"}}]},
        {"type": "enemy", "punchSFX": [{"sfx": {"AudioClip": "enemy_punch_1"}}]}]})";
    std::string error;
    ASSERT_TRUE(QV::Sound::Data::AudioContainerJson::Parse(
        catalogue, "test", [](const std::string& n) { return engine::AudioClip::Silent(n, 1); }, *sound->audioData,
        error))
        << error;
    sound->Data().SetUp();  // the draw weights, as the game's start resets them
    // Lists clips in the order of the source slots, so the expected list also fixes that the punch
    // takes an earlier slot than the damage sound.
    auto playing = [&] {
        std::vector<std::string> names;
        for (auto& s : sound->sfxSource)
            if (s.source && s.source->isPlaying()) names.push_back(s.source->clip()->name);
        return names;
    };
    // Sound off comes first, so no clip from the other turn can still be playing when silence is
    // expected.
    for (bool soundOn : {false, true}) {
        UIController::instance->optionsScript->soundOn = soundOn;
        ec->canHitPlayer = ec->canMove = true;  // the last striker, and its release, are gone
        // The previous strike drove him back; the walker's start at 3 and the 2 s limit count on
        // him standing at 0.
        hero->SetPosition({0, 0, 0});
        Enemy* en = Walker(1, 3, 10);
        ASSERT_TRUE(StepUntil([&] { return !ec->canHitPlayer; }, 2));
        if (soundOn)
            EXPECT_EQ(playing(), (std::vector<std::string>{"enemy_punch_1", "hero_damage_1"}));
        else
            EXPECT_TRUE(playing().empty());
        en->gameObject().SetParent(nullptr);
        e.Destroy(&en->gameObject());
        Seconds(1.5f);
    }
}

}  // namespace
}  // namespace enemy_test
