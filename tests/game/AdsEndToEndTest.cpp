// The double-reward ad through the headless runner: a player wins level 1
// from the title, presses x2 on the level-complete panel, watches the test
// ad to its end and closes it, presses x2 again (it is spent) and goes to
// the map. With the network on the level's coins are paid twice, the save
// file and the analytics files say so and the placement's history is
// stored; offline the same presses change nothing and the game goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/TempFolder.h"

using testing_support::TempFolder;

namespace {

struct Session {
    std::string summary, save, analytics, settings;
    std::string replayed;  // the summary line of the run's replay
};

int Field(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    return at == std::string::npos ? -999999 : std::atoi(json.c_str() + at + key.size() + 3);
}

Session Play(const char* network) {
    // Play 960,290; the first tutorial's buttons 960,110 and its left tap;
    // both sides hammered until level 1 is won (its panel shows by 36 s);
    // x2 1350,690; the ad's close 1720,970 once its 5 s are over; x2 again; Map 960,270.
    std::string taps = "P@1:960:290,P@11:960:110,P@13.5:960:110,L@14.5";
    int i = 0;
    for (double t = 15; t < 33; t += 0.15, ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, ",%c@%.2f", i % 2 ? 'R' : 'L', t);
        taps += buf;
    }
    taps += ",P@36:1350:690,P@42.5:1720:970,P@43.5:1350:690,P@44.5:960:270";
    TempFolder dir;
    const std::string data = dir.path() + "/data";
    const std::string cmd = std::string("'") + FIGHTGAME_EXE + "' --headless --ads=" + network + " --data-dir '" + data +
                            "' --seconds 46 --record '" + (dir / "run.replay") + "' --taps " + taps + " >'" + (dir / "out.txt") + "' 2>'" + (dir / "err.txt") + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << TempFolder::Read(dir / "err.txt");
    Session r{TempFolder::Read(dir / "out.txt"), TempFolder::Read(data + "/SaveData/SaveGame.qv"),
          TempFolder::Read(data + "/analytics/first_service.jsonl"), TempFolder::Read(data + "/settings.json")};
    // Ads load on worker threads and their limits read the clock: the replay still ends the same.
    const std::string replay = std::string("'") + FIGHTGAME_EXE + "' --replay '" + (dir / "run.replay") + "' >'" +
                               (dir / "replayed.txt") + "' 2>'" + (dir / "replay-err.txt") + "'";
    EXPECT_EQ(std::system(replay.c_str()), 0) << TempFolder::Read(dir / "replay-err.txt");
    r.replayed = TempFolder::Read(dir / "replayed.txt");
    std::erase_if(r.save, [](char c) { return c == ' ' || c == '\n'; });
    return r;
}

TEST(AdsEndToEnd, TheDoubleRewardAdPaysTheLevelAgainWithTheNetworkAndNothingWithout) {
    const Session off = Play("offline");
    const Session on = Play("fill");
    for (const Session* r : {&off, &on}) {
        EXPECT_NE(r->summary.find("\"screen\":\"map\""), std::string::npos) << "the game went on\n" << r->summary;
        EXPECT_NE(r->summary.find("\"totalStars\":2"), std::string::npos) << r->summary;
        EXPECT_EQ(r->replayed, r->summary);
    }
    // The level paid its coins (L), the income bonus (I) and the combo (K);
    // the double pays L + I once more: offline's balance twice, less K.
    const int coinsOff = Field(off.summary, "coins"), combo = Field(off.summary, "combo");
    ASSERT_GT(coinsOff, combo);
    EXPECT_EQ(Field(on.summary, "coins"), 2 * coinsOff - combo) << on.summary;
    EXPECT_EQ(Field(on.save, "coinsNum"), 2 * coinsOff - combo) << "the paid reward is saved\n" << on.save;
    EXPECT_EQ(Field(off.save, "coinsNum"), coinsOff) << off.save;

    EXPECT_NE(on.analytics.find("\"event\":\"ad_try_LevelCompleteDoubleReward\""), std::string::npos) << on.analytics;
    EXPECT_NE(on.analytics.find("\"event\":\"ad_show_LevelCompleteDoubleReward\""), std::string::npos) << on.analytics;
    EXPECT_EQ(on.analytics.find("ad_try_LevelComplete", on.analytics.find("ad_show_")), std::string::npos)
        << "the spent button asked for nothing more\n" << on.analytics;
    EXPECT_NE(on.settings.find("\"level_complete_double_times\":"), std::string::npos) << on.settings;
    EXPECT_EQ(Field(on.settings, "level_complete_double_impressions_lowBits"), 1) << on.settings;
    EXPECT_NE(on.analytics.find("\"event\":\"ad_show_MapBanner\""), std::string::npos) << "the map's banner\n" << on.analytics;

    EXPECT_EQ(off.analytics.find("ad_"), std::string::npos) << "no network: no placement is reached\n" << off.analytics;
    EXPECT_EQ(off.settings.find("level_complete_double"), std::string::npos) << off.settings;
}

}  // namespace
