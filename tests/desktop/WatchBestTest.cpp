// The best daily run watched from the map in the window: it plays the same
// run as --replay of the kept file, it can be left by its CLOSE control, Esc
// or the window's close (which then asks on the map), and the player comes
// back to a map that works, with the save, the settings and the kept run
// byte for byte as they were. A kept file that cannot be played is refused
// on the map in --replay's words, and the player's session goes on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "desktop/DesktopHost.h"
#include "fixtures/HeadlessDrivers.h"
#include "fixtures/SessionFixture.h"
#include "fight/GameController.h"
#include "fixtures/TempFolder.h"
#include "game/arena/ArenaRun.h"
#include "game/arena/DailyChallenge.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "game/bot/MenuPilot.h"
#include "game/session/ReplayWatch.h"
#include "platform/Button.h"
#include "platform/DiskFiles.h"
#include "platform/FileSettingsStore.h"
#include "platform/Input.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "save/SaveSystem.h"

namespace {

using testing_support::TempFolder;

constexpr const char* kDate = "2027-03-14";

struct WatchBest : testing_support::SessionFixture {
    std::string data;

    void SetUp() override {
        testing_support::UseHeadlessDrivers();
        SessionFixture::SetUp();
        data = dir / "data";
        // Every level won, so the map shows the arena's buttons.
        SaveData save;
        save.lvl1Tutorial = save.lvl2Tutorial = save.lvl3Tutorial = save.lvl4Tutorial = false;
        save.upgradeTutorial = false;
        save.firstTimePlay = false;
        const auto levels = nlohmann::json::parse(TempFolder::Read(game::RunOptions::DefaultAuthoredDir() + "/levels.json"));
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) save.levels.push_back({3, i});
        save.levelReach = static_cast<int>(levels.size());
        std::filesystem::create_directories(data + "/SaveData");
        TempFolder::Write(data + "/SaveData/SaveGame.qv", SaveSystem::Serialize(save));
        // A short daily run, kept as the date's best, as --daily keeps it.
        game::RunOptions o;
        o.dataDir = data;
        o.arena = game::ArenaMode::daily;
        o.dailyDate = kDate;
        o.autoplaySkill = 0.2f;
        o.keepDailyReplay = true;
        {
            game::GameSession s(o);
            ASSERT_TRUE(s.Setup()) << s.error();
            s.Run();
        }
        ASSERT_TRUE(std::filesystem::exists(best())) << "the run was kept";
        game::GameScene::ResetProcessState();
    }

    std::string best() const { return game::DailyChallenge::BestReplayFile(data); }

    // The files a watch must leave as they were, with their bytes.
    std::map<std::string, std::string> Kept() const {
        std::map<std::string, std::string> files;
        for (const char* name : {"SaveData/SaveGame.qv", "SaveData/SaveGame.qv.bak", "settings.json",
                                 game::DailyChallenge::kReplayFile})
            if (std::filesystem::exists(data + "/" + name)) files[name] = TempFolder::Read(data + "/" + name);
        return files;
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static void Mouse(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }

    // Frames until `done` holds (true) or `limit` frames have gone (false).
    static bool Until(desktop::DesktopHost& host, const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (!host.Frame(1.0f / 60.0f)) return done();
        }
        return done();
    }
    // A click on `widget` of the session's screen: its centre in window units
    // (the engine's screen may be a replay's recorded one, drawn scaled).
    static void Click(desktop::DesktopHost& host, const engine::GameObject& widget) {
        const auto at = game::GameScene::ScreenCenter(widget);
        ASSERT_TRUE(at.has_value()) << widget.name;
        int w = 0, h = 0;
        SDL_GetWindowSize(host.window(), &w, &h);
        const engine::Input& in = host.engine().input();
        const int x = static_cast<int>(at->x * static_cast<float>(w) / static_cast<float>(in.screenWidth));
        const int y = h - static_cast<int>(at->y * static_cast<float>(h) / static_cast<float>(in.screenHeight));
        Mouse(x, y, true);
        ASSERT_TRUE(host.Frame(1.0f / 60.0f));
        Mouse(x, y, false);
        ASSERT_TRUE(host.Frame(1.0f / 60.0f));
        ASSERT_TRUE(host.Frame(1.0f / 60.0f));
    }
    static game::ArenaRun& Arena(desktop::DesktopHost& host) { return *host.session().scene()->arena; }
    // The screen of the session the host runs now (a watch swaps sessions).
    static std::string Showing(desktop::DesktopHost& host) {
        const auto& scene = host.session().scene();
        return game::ScreenShowing(scene ? scene->controller.get() : nullptr);
    }

    // From the title to the map, and the press on WATCH BEST.
    static void PressWatch(desktop::DesktopHost& host, const std::function<void()>& onMap = {}) {
        ASSERT_TRUE(host.Frame(0.0f));
        Click(host, host.session().scene()->buttons.play->gameObject());
        ASSERT_TRUE(Until(host, [&] { return Showing(host) == "map"; }, 120));
        const engine::Button* watch = host.session().scene()->buttons.mapWatch.get();
        ASSERT_TRUE(watch && Until(host, [&] { return watch->gameObject().activeInHierarchy(); }, 10))
            << "WATCH BEST shows while a best run is kept";
        if (onMap) onMap();
        Click(host, watch->gameObject());
    }

    // A watch playing, left by Esc: the map again.
    static void EscToMap(desktop::DesktopHost& host) {
        ASSERT_TRUE(host.watching());
        SDL_Event esc{};
        esc.type = SDL_KEYDOWN;
        esc.key.keysym.sym = SDLK_ESCAPE;
        Push(esc);
        ASSERT_TRUE(Until(host, [&] { return !host.watching(); }, 5));
        ASSERT_TRUE(Until(host, [&] { return Showing(host) == "map"; }, 60));
    }

    // Back on the map: a level there starts.
    static void MapWorks(desktop::DesktopHost& host) {
        ASSERT_FALSE(host.watching());
        ASSERT_TRUE(Until(host, [&] { return Showing(host) == "map"; }, 60)) << Showing(host);
        Click(host, host.session().scene()->buttons.levels.at(0)->gameObject());
        EXPECT_TRUE(Until(host, [&] { return Showing(host) == "fight"; }, 60)) << "level 1 starts from the map";
    }
};

TEST_F(WatchBest, WatchingFromTheMapPlaysTheReplaysRunAndLeavesThePlayersFilesAsTheyWere) {
    const Replayed replayed = Replay(best());
    ASSERT_TRUE(replayed.ready) << replayed.error;
    ASSERT_TRUE(replayed.problems.empty()) << replayed.problems.front();
    // A player in the first run on the device (no first-run flag stored
    // yet): a quit would end that run in the settings; a watch does not.
    {
        engine::FileSettingsStore settings(std::make_shared<engine::DiskFiles>(), data + "/settings.json");
        settings.DeleteKey("ZNRP_FTU");
        ASSERT_TRUE(settings.Save());
    }
    game::GameScene::ResetProcessState();

    game::RunOptions o;
    o.dataDir = data;
    desktop::DesktopHost host(o);
    ASSERT_TRUE(host.Setup()) << host.error();
    // As the player's session left them once it had started.
    std::map<std::string, std::string> before;
    PressWatch(host, [&] { before = Kept(); });
    ASSERT_TRUE(host.watching()) << "the watch took the window";
    ASSERT_TRUE(Until(host, [&] { return host.session().watchOver(); }, 100000));
    EXPECT_EQ(nlohmann::json::parse(host.session().watchSummary()->ToJson()), nlohmann::json::parse(replayed.line))
        << host.session().watchSummary()->ToJson();
    EXPECT_TRUE(host.session().replayProblems().empty()) << host.session().replayProblems().front();
    ASSERT_TRUE(Until(host, [&] { return !host.watching(); }, 400)) << "the end shows a moment, then the map";
    ASSERT_TRUE(Until(host, [&] { return Showing(host) == "map"; }, 60));
    EXPECT_EQ(Kept(), before) << "watching changed the player's files";
    ASSERT_TRUE(Arena(host).mapWatch->activeInHierarchy()) << "the run can be watched again";
    MapWorks(host);
}

TEST_F(WatchBest, TheCloseControlEscAndTheWindowsCloseLeaveTheWatchForTheMap) {
    struct Way {
        const char* name;
        std::function<void(desktop::DesktopHost&)> leave;
        bool asksToQuit;  // the map then asks, as for a close there
    };
    const Way ways[] = {
        {"CLOSE", [](desktop::DesktopHost& host) {
             const engine::GameObject* close = host.engine().Find("WatchClose");
             ASSERT_NE(close, nullptr);
             Click(host, *close);
         }, false},
        {"Esc", [](desktop::DesktopHost&) {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.keysym.sym = SDLK_ESCAPE;
             Push(e);
         }, false},
        {"window close", [](desktop::DesktopHost&) {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_CLOSE;
             Push(e);
         }, true},
    };
    const auto before = Kept();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        game::GameScene::ResetProcessState();
        game::RunOptions o;
        o.dataDir = data;
        desktop::DesktopHost host(o);
        ASSERT_TRUE(host.Setup()) << host.error();
        PressWatch(host);
        ASSERT_TRUE(host.watching());
        for (int i = 0; i < 90; ++i) ASSERT_TRUE(host.Frame(1.0f / 60.0f));
        ASSERT_TRUE(host.watching()) << "the run is still playing";
        way.leave(host);
        ASSERT_TRUE(Until(host, [&] { return !host.watching(); }, 5)) << "left at once";
        ASSERT_FALSE(host.engine().services().application.quitRequested);
        EXPECT_EQ(Kept(), before) << "watching changed the player's files";
        if (way.asksToQuit) {
            // The quit question shows: a second close quits at once.
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            Push(e);
            EXPECT_FALSE(host.Frame(1.0f / 60.0f)) << "the second close quits";
        } else {
            MapWorks(host);
        }
        host.Finish();
    }
}

TEST_F(WatchBest, TheWayBackOpensTheMapOnThePageThePlayerLeftAndItsButtonsTurnOnFromThere) {
    game::RunOptions o;
    o.dataDir = data;
    desktop::DesktopHost host(o);
    ASSERT_TRUE(host.Setup()) << host.error();
    const auto showing = [&](std::size_t page) {
        const auto& pages = host.session().scene()->buttons.pages;
        return page < pages.size() && pages[page] && pages[page]->activeInHierarchy();
    };
    std::size_t last = 0;
    PressWatch(host, [&] {
        const auto& buttons = host.session().scene()->buttons;
        last = buttons.pages.size() - 1;
        ASSERT_GE(last, 2u) << "a map of three pages or more";
        for (std::size_t i = 0; i < last; ++i) Click(host, buttons.pageNext->gameObject());
        ASSERT_TRUE(showing(last));
    });
    ASSERT_NO_FATAL_FAILURE(EscToMap(host));
    EXPECT_TRUE(Until(host, [&] { return showing(last); }, 10)) << "the map stays on another page";
    for (std::size_t p = 0; p <= last; ++p) EXPECT_EQ(showing(p), p == last) << "page " << p + 1;
    Click(host, host.session().scene()->buttons.pagePrev->gameObject());
    EXPECT_TRUE(showing(last - 1)) << "\"<\" turns to the page before the one shown";
    host.Finish();
}

TEST_F(WatchBest, AWatchIsNoCloseOfTheGameForTheAnalyticsOnlyTheRealQuitIs) {
    // The second service's reports of a game closed before any level ended (level 0).
    const auto closes = [&] {
        const std::string file = data + "/analytics/second_service.jsonl";
        const std::string text = std::filesystem::exists(file) ? TempFolder::Read(file) : "";
        int n = 0;
        for (std::size_t at = text.find("game_closed"); at != std::string::npos; at = text.find("game_closed", at + 1)) ++n;
        return n;
    };
    const int before = closes();
    {
        game::RunOptions o;
        o.dataDir = data;
        desktop::DesktopHost host(o);
        ASSERT_TRUE(host.Setup()) << host.error();
        PressWatch(host);
        ASSERT_NO_FATAL_FAILURE(EscToMap(host));
        EXPECT_EQ(closes(), before) << "the watch reported the game closed";
        host.Finish();
    }  // the host gone: its files written
    EXPECT_EQ(closes(), before + 1) << "the quit on the map reports the game closed once";
}

TEST_F(WatchBest, AKeptRunThatCannotBePlayedIsRefusedOnTheMapInTheReplaysWords) {
    const std::string good = TempFolder::Read(best());
    auto tampered = nlohmann::json::parse(good);
    tampered["dataVersion"] = "fnv1a64:0000000000000000";
    auto wrongType = nlohmann::json::parse(good);
    wrongType["frames"] = "many";
    struct Case {
        const char* name;
        std::string file;  // the kept file's text at the press; empty: removed after the map showed it
    };
    const Case cases[] = {
        {"other authored data", tampered.dump()},
        {"not JSON", "{\"format\": 2, \"inputs\": ["},
        {"a field of the wrong type", wrongType.dump()},
        {"removed after the map showed it", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameScene::ResetProcessState();
        TempFolder::Write(best(), good);
        // What --replay says of that file: its refusal, or the problem it reports at the end.
        std::string said;
        if (!c.file.empty()) {
            TempFolder::Write(best(), c.file);
            const Replayed r = Replay(best());
            said = r.ready ? (r.problems.empty() ? "" : r.problems.front()) : r.error;
            ASSERT_FALSE(said.empty()) << "--replay refuses it too";
            game::GameScene::ResetProcessState();
        }
        auto before = Kept();

        game::RunOptions o;
        o.dataDir = data;
        desktop::DesktopHost host(o);
        ASSERT_TRUE(host.Setup()) << host.error();
        ASSERT_TRUE(host.Frame(0.0f));
        if (c.file.empty()) {
            // The map found the file; it is gone by the press.
            Click(host, host.session().scene()->buttons.play->gameObject());
            ASSERT_TRUE(Until(host, [&] { return Showing(host) == "map"; }, 120));
            ASSERT_TRUE(Until(host, [&] { return Arena(host).mapWatch->activeInHierarchy(); }, 10));
            std::filesystem::remove(best());
            before = Kept();
            Click(host, *Arena(host).mapWatch);
            said = "--replay: ";
        } else {
            PressWatch(host);
        }
        EXPECT_FALSE(host.watching()) << "no watch starts";
        game::ArenaRun& arena = Arena(host);
        ASSERT_TRUE(arena.mapWatchNotice->activeInHierarchy()) << "the refusal shows on the map";
        std::string shown = arena.mapWatchNoticeText->text;
        std::replace(shown.begin(), shown.end(), '\n', ' ');  // broken into lines to fit
        EXPECT_NE(shown.find(said.substr(0, said.find('\n'))), std::string::npos) << "its first line: " << shown;
        EXPECT_EQ(Kept(), before) << "a refusal changes nothing";
        MapWorks(host);
    }
}

}  // namespace
