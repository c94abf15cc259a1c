// Whole sessions from the title: a scripted player taps through level 1's
// tutorial, goes on with Next twice, returns to the map, is refused a locked
// level and buys an upgrade (the save and the analytics files then hold what
// the rules say); the autoplay bot plays half an hour of game time from a
// fresh folder and leaves a save that matches the screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/TempFolder.h"
#include "fight/GameController.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "progression/ChoseLevel.h"
#include "progression/UIController.h"
#include "progression/UpgradeUI.h"
#include "save/SaveSystem.h"

using testing_support::TempFolder;

namespace {

// Left and right taps in turn every 0.15 s over [from, to): a player who
// hammers both sides wins the early levels, with misses (slower hammering
// loses lives to the misses' pauses).
void Hammer(std::vector<std::string>& taps, double from, double to) {
    int i = 0;
    for (double t = from; t < to; t += 0.15, ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%c@%.2f", i % 2 ? 'R' : 'L', t);
        taps.emplace_back(buf);
    }
}

std::string Join(const std::vector<std::string>& taps) {
    std::string s;
    for (const auto& t : taps) s += (s.empty() ? "" : ",") + t;
    return s;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST(MenusEndToEnd, AScriptedSessionFromTheTitlePlaysOnIsRefusedAnUpgradeItCannotPayAndALockedLevel) {
    // Reference points (origin bottom left): play 960,290; the first
    // tutorial's buttons 960,110; Next 1290,270 and Map 960,270 on the
    // complete panel; level 7's button 640,310; Upgrades 510,145; the
    // pointer's OK 1810,930; Range's buy 1560,540; the upgrades' Map 160,100.
    std::vector<std::string> taps = {"P@1:960:290", "P@11:960:110", "P@13.5:960:110", "L@14.5"};
    Hammer(taps, 15, 33);       // level 1 won by 33 s
    taps.push_back("P@36:1290:270");
    Hammer(taps, 38.5, 75);     // level 2 (10 enemies) won by 76 s
    taps.push_back("P@77:1290:270");
    Hammer(taps, 79.5, 120);    // level 3 (14) won by 121 s: 6 stars, level 7 needs 7
    for (const char* t : {"P@130:960:270", "P@131.5:640:310", "P@132.5:510:145", "P@133.5:1810:930",
                          "P@134.5:1560:540", "P@135.5:160:100"})
        taps.emplace_back(t);

    TempFolder dir;
    const std::string out = dir / "stdout.txt";
    const std::string cmd = std::string("'") + FIGHTGAME_EXE + "' --headless --data-dir '" + dir.path() +
                            "/data' --seconds 137 --taps " + Join(taps) + " >'" + out + "' 2>'" + (dir / "err.txt") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << TempFolder::Read(dir / "err.txt");
    const std::string line = TempFolder::Read(out);
    EXPECT_NE(line.find("\"screen\":\"map\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"totalStars\":6"), std::string::npos) << line;
    EXPECT_NE(line.find("\"upgrades\":{\"life\":0,\"range\":0,\"income\":0}"), std::string::npos) << line;

    std::string saved = TempFolder::Read(dir.path() + "/data/SaveData/SaveGame.qv");
    std::erase_if(saved, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_NE(saved.find("\"rangeDistance\":0.0,\"rageNum\":0"), std::string::npos) << saved;
    // 33 earned; Range's first step costs 70: refused, nothing spent.
    EXPECT_NE(saved.find("\"coinsNum\":33,"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"lvlIndex\":2}]"), std::string::npos) << "three levels won, the third last\n" << saved;
    EXPECT_EQ(Count(saved, "lvlIndex"), 3u) << saved;
    EXPECT_NE(saved.find("\"levelReach\":3"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"upgradeTutorial\":false"), std::string::npos) << saved;

    const std::string first = TempFolder::Read(dir.path() + "/data/analytics/first_service.jsonl");
    const std::string second = TempFolder::Read(dir.path() + "/data/analytics/second_service.jsonl");
    for (const char* ev : {"\"lv_1_finished_win\"", "\"lv_2_start\"", "\"lv_3_finished_win\""})
        EXPECT_EQ(Count(first, ev), 1u) << ev << "\n" << first;
    EXPECT_EQ(Count(first, "upgrade_range"), 0u) << "the refused purchase is not reported\n" << first;
    EXPECT_EQ(Count(first, "lv_7_start"), 0u) << "the locked level did not start\n" << first;
    EXPECT_EQ(Count(second, "\\\"result\\\":\\\"win\\\""), 3u) << second;
    EXPECT_EQ(Count(second, "restart"), 0u) << second;
    EXPECT_EQ(Count(second, "game_closed"), 0u) << "nothing was in play at the end\n" << second;
}

// The bot's long session, in process so the screens can be read at the end.
TEST(MenusEndToEnd, HalfAnHourOfAutoplayFromAFreshFolderWinsLevelsBuysUpgradesAndTheSaveMatchesTheScreens) {
    TempFolder dir;
    game::GameScene::ResetProcessState();
    engine::Debug::SetEcho(false);
    engine::Debug::Clear();
    game::RunOptions o;
    o.dataDir = dir / "data";
    o.autoplaySkill = 1;
    o.seconds = 1800;
    game::GameSession session(o);
    ASSERT_TRUE(session.Setup()) << session.error();
    const game::RunSummary s = session.Run();
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(engine::Debug::ErrorLines().empty()) << engine::Debug::ErrorLines().front();

    const SaveData& saved = SaveSystem::currentSaveData;
    EXPECT_GE(saved.levels.size(), 5u) << s.ToJson();
    const int bought = (saved.lives - 3) + saved.rageNum + static_cast<int>(saved.incomeUpgrade);
    EXPECT_GE(bought, 3) << s.ToJson();
    EXPECT_EQ(s.lifeUpgrades + s.rangeUpgrades + s.incomeUpgrades, bought);

    // Stars: the save's, the summary's and the map's agree.
    const ChoseLevel& map = *UIController::instance->chooseLevelScript;
    int savedStars = 0, mapStars = 0;
    for (const Level_Data& e : saved.levels) savedStars += e.stars;
    for (const ButtonStars& b : map.buttonStars)
        for (const auto& star : b.stars) mapStars += star && star->activeSelf();
    EXPECT_EQ(s.totalStars, savedStars);
    EXPECT_EQ(mapStars, savedStars);
    EXPECT_EQ(map.totalStars->text, std::to_string(savedStars));

    // Upgrades: the icons owned on each track are the saved levels.
    const UpgradeUI& up = *UIController::instance->upgradeScript;
    auto owned = [](const auto& steps, auto icon) {
        int n = 0;
        for (const auto& st : steps) n += st.active && (st.*icon) && (st.*icon)->activeSelf();
        return n;
    };
    EXPECT_EQ(owned(up.lives, &Life::life), saved.lives);
    EXPECT_EQ(owned(up.ranges, &Range::range), saved.rageNum);
    EXPECT_EQ(owned(up.incomes, &Income::income), static_cast<int>(saved.incomeUpgrade));
    EXPECT_FLOAT_EQ(saved.rangeDistance, saved.rageNum ? up.ranges[static_cast<std::size_t>(saved.rageNum - 1)].upgradeRange : 0);
    // Back on the map (the run may have ended mid-fight) the balance is the saved one.
    UIController::instance->BackToMap();
    EXPECT_EQ(map.coinTextCooseLevel->text, std::to_string(saved.coinsNum));
    EXPECT_EQ(map.coinTextUpgrade->text, std::to_string(saved.coinsNum));
}

}  // namespace
