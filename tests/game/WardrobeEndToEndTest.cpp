// The wardrobe from the map: too few coins is refused as the upgrade screen
// refuses (the notice, no coins taken, nothing owned); a purchase takes the
// coins into the save file and keeps the outfit, bought and worn, in the
// settings store; after a restart the outfit is still owned and worn, the
// screens' figures wear it, and the hero wears it in a fight (his
// skeleton's skin and the shirt's colour).
#include "progression/Wardrobe.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fixtures/RestartFixture.h"
#include "fixtures/TempFolder.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "game/tuning/HexColor.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "progression/UIController.h"
#include "progression/UpgradeUI.h"
#include "save/SaveSystem.h"

namespace {

using testing_support::TempFolder;

struct WardrobeEndToEnd : testing_support::RestartFixture {
    void Player(int coins) {
        SaveData save;
        save.lvl1Tutorial = false;
        save.firstTimePlay = false;
        save.coinsNum = coins;
        std::filesystem::create_directories(dir / "data/SaveData");
        TempFolder::Write(dir / "data/SaveData/SaveGame.qv", SaveSystem::Serialize(save));
    }
    static Wardrobe& W() { return *UIController::instance->wardrobeScript; }
    static std::string Caption(int i) { return W().outfits[static_cast<std::size_t>(i)].caption->text; }
    static std::string FigureSkin(const engine::skeleton::SkeletonComponent* f) {
        const auto* sk = f ? const_cast<engine::skeleton::SkeletonComponent*>(f)->skeleton() : nullptr;
        return sk && sk->skin() ? sk->skin()->name : "";
    }
    // The coins the save file holds.
    std::string SavedCoins() const {
        std::string saved = TempFolder::Read(dir / "data/SaveData/SaveGame.qv");
        std::erase_if(saved, [](char c) { return c == ' ' || c == '\n'; });
        const auto at = saved.find("\"coinsNum\":");
        return at == std::string::npos ? "" : saved.substr(at + 11, saved.find(',', at) - at - 11);
    }
};

TEST_F(WardrobeEndToEnd, TooFewCoinsIsRefusedABoughtOutfitSurvivesARestartAndIsWornInTheFight) {
    Player(200);
    {
        auto s = Session();
        const game::ScreenButtons& b = s->scene()->buttons;
        Seconds(*s, 3.2f);
        b.play->Click();
        Seconds(*s, 0.5f);
        b.mapWardrobe->Click();
        Seconds(*s, 0.1f);
        ASSERT_TRUE(UIController::instance->wardrobe->activeInHierarchy());
        EXPECT_EQ(W().coinText->text, "200");
        EXPECT_EQ(Caption(0), "WORN") << "the first outfit is everyone's";
        ASSERT_EQ(W().outfits[2].id, "forest");
        ASSERT_EQ(W().outfits[2].price, 300);

        // Refused: the upgrade screen's notice for two seconds, nothing taken or kept.
        b.wardrobeChoose[2]->Click();
        EXPECT_TRUE(W().outfits[2].notice->activeSelf());
        EXPECT_EQ(s->scene()->controller->incomeCoinsNum, 200);
        EXPECT_FALSE(W().owns("forest"));
        EXPECT_FALSE(s->engine().services().settings().HasKey(Wardrobe::kOwnedKey));
        Seconds(*s, 2.1f);
        EXPECT_FALSE(W().outfits[2].notice->activeSelf());

        // Bought: the coins leave the balance and the save file, the outfit is kept and worn.
        b.wardrobeChoose[1]->Click();
        EXPECT_EQ(s->scene()->controller->incomeCoinsNum, 50);
        EXPECT_EQ(W().coinText->text, "50");
        EXPECT_EQ(Caption(1), "WORN");
        EXPECT_EQ(Caption(0), "WEAR");
        const engine::SettingsStore& store = s->engine().services().settings();
        EXPECT_EQ(store.GetString(Wardrobe::kOwnedKey), "crimson");
        EXPECT_EQ(store.GetString(Wardrobe::kWornKey), "crimson");
        EXPECT_EQ(FigureSkin(UIController::instance->upgradeScript->upgradeHero.get()), "crimson");
        EXPECT_EQ(FigureSkin(b.titleHeroes.at(0).get()), "crimson");
        // Bought once: a second press wears it and takes nothing.
        b.wardrobeChoose[1]->Click();
        EXPECT_EQ(s->scene()->controller->incomeCoinsNum, 50);
    }
    EXPECT_EQ(SavedCoins(), "50");
    const std::string settingsFile = TempFolder::Read(dir / "data/settings.json");
    EXPECT_NE(settingsFile.find("\"wardrobe_worn\": \"crimson\""), std::string::npos) << settingsFile;
    std::string saved = TempFolder::Read(dir / "data/SaveData/SaveGame.qv");
    EXPECT_EQ(saved.find("crimson"), std::string::npos) << "outfits stay out of the save record";

    auto s = Restart();
    const game::ScreenButtons& b = s->scene()->buttons;
    Seconds(*s, 3.2f);
    b.play->Click();
    Seconds(*s, 0.5f);
    b.mapWardrobe->Click();
    EXPECT_TRUE(W().owns("crimson"));
    EXPECT_EQ(W().worn(), "crimson");
    EXPECT_EQ(Caption(1), "WORN");
    EXPECT_EQ(W().coinText->text, "50");
    EXPECT_EQ(FigureSkin(UIController::instance->upgradeScript->hero3.get()), "crimson");

    // The fight: the hero's skeleton wears the outfit's skin, the shirt in its colour.
    b.wardrobeBack->Click();
    b.levels.at(0)->Click();
    Seconds(*s, 4);
    ASSERT_TRUE(s->scene()->controller->gameplayActive);
    ASSERT_TRUE(MainFighter::instance);
    engine::skeleton::Skeleton* hero = MainFighter::instance->mainFigter->skeleton();
    ASSERT_TRUE(hero && hero->skin());
    EXPECT_EQ(hero->skin()->name, "crimson");
    engine::Color shirt;
    ASSERT_TRUE(game::ParseHexColor("#b3202a", shirt));
    const engine::skeleton::Slot* torso = hero->FindSlot("torso");
    ASSERT_TRUE(torso && torso->attachment);
    EXPECT_NEAR(torso->attachment->color.r, shirt.r, 1e-4f);
    EXPECT_NEAR(torso->attachment->color.g, shirt.g, 1e-4f);
    // Every animation request (a hit taken, a strike) puts the setup pose back: the outfit stays.
    hero->SetToSetupPose();
    EXPECT_EQ(hero->skin()->name, "crimson");
    EXPECT_NEAR(hero->FindSlot("torso")->attachment->color.r, shirt.r, 1e-4f);
}

TEST_F(WardrobeEndToEnd, AStoredOutfitThatIsNotOwnedOrNotInTheDataIsNotWorn) {
    struct Case {
        const char* owned;
        const char* worn;
        const char* wearing;
    } cases[] = {
        {"", "crimson", "classic"},               // never bought (a hand-edited store)
        {"crimson,gone", "gone", "classic"},      // taken out of the data
        {"crimson,forest", "forest", "forest"},
        {"", "", "classic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owned) + " / " + c.worn);
        engine::MemorySettingsStore store;
        if (*c.owned) store.SetString(Wardrobe::kOwnedKey, c.owned);
        if (*c.worn) store.SetString(Wardrobe::kWornKey, c.worn);
        EXPECT_EQ(Wardrobe::Wearing(store, {"classic", "crimson", "forest"}), c.wearing);
    }
}

}  // namespace
