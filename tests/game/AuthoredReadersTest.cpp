// Every reader of an authored file, and the save, settings and replay readers, on a
// shipped file with one number made too large for a double: a refusal naming
// the file, the record, the field and the line. The JSON library reports such
// a number as out_of_range, not as a parse error, and the skeleton reader
// once let it through and ended the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/AdsData.h"
#include "ads/QV_AdMob_InterstitialSettings.h"
#include "fight/LevelData.h"
#include "fixtures/TempFolder.h"
#include "game/replay/Replay.h"
#include "game/scenery/SceneryData.h"
#include "game/tuning/Theme.h"
#include "game/tuning/Tunables.h"
#include "game/tuning/UpgradeTracks.h"
#include "paths/BuildPaths.h"
#include "platform/AnimatorControllerJson.h"
#include "platform/Engine.h"
#include "platform/FakeFiles.h"
#include "platform/FileSettingsStore.h"
#include "platform/LayerMatrix.h"
#include "platform/Log.h"
#include "platform/skeleton/SkeletonJson.h"
#include "save/SaveSystem.h"
#include "sound/AudioContainerJson.h"

namespace {

using testing_support::TempFolder;
using Json = nlohmann::ordered_json;
using QV::Sound::Data::AudioContainer;
using QV::Sound::Data::AudioContainerJson;
using Qorvell::AdsSystem::AdsData;

constexpr const char* kControllers = R"({"animators": {"miss": {"defaultClip": "idle",
  "clips": {"idle": {"loop": true, "length": 1}, "flash": {"length": 0.5}}}}})";

// Reads `path` (holding `text`) with one reader; the refusal's text, or "" when it read.
using Reader = std::function<std::string(const std::string& path, const std::string& text)>;

std::string OrError(bool ok, const std::string& error) { return ok ? "" : error; }

struct Case {
    const char* file;     ///< under data/, or a made-up name for the texts below
    const char* pointer;  ///< the number made 1e400 (a JSON pointer)
    const char* path;     ///< how the refusal names its record and field
    Reader read;
    std::string text = "";  ///< when not a shipped file
};

// The file's text with the number at `pointer` written as 1e400 (which the
// library cannot write), and the line and column it stands at.
std::string Plant(const std::string& text, const char* pointer, std::size_t& line, std::size_t& column) {
    Json doc = Json::parse(text);
    EXPECT_TRUE(doc.at(Json::json_pointer(pointer)).is_number()) << pointer;
    doc.at(Json::json_pointer(pointer)) = "@PLANTED@";
    std::string out = doc.dump(2);
    const std::size_t at = out.find("\"@PLANTED@\"");
    out.replace(at, 11, "1e400");
    line = 1 + static_cast<std::size_t>(std::count(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    column = at - out.rfind('\n', at);
    return out;
}

}  // namespace

TEST(AuthoredReaders, ANumberBeyondADoubleIsRefusedNamingFileRecordFieldAndLine) {
    engine::Engine engine;
    auto skeleton = [](const std::string& path, const std::string&) -> std::string {
        try {
            (void)engine::skeleton::SkeletonJson::ReadFile(path);
        } catch (const engine::skeleton::SkeletonLoadError& e) {
            return e.what();
        }
        return "";
    };
    const Case cases[] = {
        {"skeletons/hero.json", "/bones/3/x", "bones[3] (\"head\").x", skeleton},
        {"skeletons/enemy.json", "/bones/3/y", "bones[3] (\"head\").y", skeleton},
        {"skeletons/enemy_double.json", "/bones/3/length", "bones[3] (\"head\").length", skeleton},
        {"skeletons/boss.json", "/bones/0/scaleX", "bones[0] (\"root\").scaleX", skeleton},
        {"levels.json", "/3/enemySpeed", "[3] (\"Twin Fists\").enemySpeed",
         [](const std::string& path, const std::string&) -> std::string {
             try {
                 (void)LevelData::LoadFile(path, 3);
             } catch (const std::exception& e) {
                 return e.what();
             }
             return "";
         }},
        {"tunables.json", "/comboScale/2", "comboScale[2]",
         [](const std::string& path, const std::string&) {
             game::Tunables t;
             std::string error;
             return OrError(game::Tunables::Load(path, t, error), error);
         }},
        {"theme.json", "/type/heading", "type.heading",
         [](const std::string& path, const std::string&) {
             game::Theme t;
             std::string error;
             return OrError(game::Theme::Load(path, t, error), error);
         }},
        {"upgrades.json", "/range/4/upgradeRange", "range[4].upgradeRange",
         [](const std::string& path, const std::string&) {
             game::UpgradeTracks u;
             std::string error;
             return OrError(game::UpgradeTracks::Load(path, u, error), error);
         }},
        {"scenery.json", "/backdrops/0/loop/parts/0/x", "backdrops[0] (\"dojo courtyard at dusk\").loop.parts[0].x",
         [](const std::string& path, const std::string&) {
             std::vector<game::Backdrop> out;
             std::string error;
             return OrError(game::SceneryData::Load(path, 3, out, error), error);
         }},
        {"audio.json", "/themeMusic/fadeOutTime", "themeMusic.fadeOutTime",
         [&](const std::string& path, const std::string&) {
             AudioContainer out;
             std::string error;
             return OrError(AudioContainerJson::Load(path, AudioContainerJson::AudioFolder(), engine.audio(), out, error),
                            error);
         }},
        {"ads.json", "/adPlacements/0/reward/coins", "adPlacements[0] (\"LevelCompleteDoubleReward\").reward.coins",
         [&](const std::string& path, const std::string&) {
             AdsData d;
             std::string error;
             return OrError(AdsData::Load(path, engine.services(), d, error), error);
         }},
        // The game reads this file's text and logs what the reader refuses.
        {"ad_interstitial_settings.json", "/locations/1/secondsLimit", "locations[1].secondsLimit",
         [](const std::string&, const std::string& text) {
             engine::Debug::Clear();
             Qorvell::AdsSystem::Core::QV_AdMob_InterstitialSettings s;
             s.LoadFromJson(text, "ad_interstitial_settings.json");  // as the game names it
             return engine::Debug::ErrorLines().empty() ? std::string() : engine::Debug::ErrorLines().front();
         }},
        {"physics.json", "/layers/Enemy", "layers.Enemy",
         [](const std::string& path, const std::string&) {
             engine::LayerMatrix m;
             std::string error;
             return OrError(m.Load(path, error), error);
         }},
        {"controllers.json", "/animators/miss/clips/flash/length", "animators.miss.clips.flash.length",
         [](const std::string& path, const std::string&) {
             engine::AnimatorControllers all;
             std::string error;
             return OrError(engine::AnimatorControllerJson::Load(path, all, error), error);
         },
         kControllers},
        // A replay is no authored file, but read the same way.
        {"run.replay", "/screen/1", "screen[1]",
         [](const std::string& path, const std::string& text) {
             std::string error;
             return game::Replay::Parse(text, path, error) ? std::string() : error;
         },
         [] {
             game::Replay r;
             r.summary = "{}";
             return r.ToJson();
         }()},
        // The save and the settings: a parse failure, so their corrupt-file rules apply.
        {"SaveGame.qv", "/levels/0/stars", "levels[0].stars",
         [](const std::string& path, const std::string& text) {
             SaveData d;
             std::string error;
             return OrError(SaveSystem::Deserialize(text, path, d, error), error);
         },
         SaveSystem::Serialize([] {
             SaveData d;
             d.levels.push_back({3, 0});
             return d;
         }())},
        {"settings.json", "/p_impressions_lowBits", "p_impressions_lowBits",
         [](const std::string& path, const std::string& text) {
             auto files = std::make_shared<engine::FakeFiles>();
             files->folders.insert("/d");
             files->files["/d/settings.json"] = text;
             engine::FileSettingsStore store(files, "/d/settings.json");
             EXPECT_EQ(files->files["/d/settings.json.corrupt"], text) << "kept aside, as a corrupt file is";
             (void)path;
             return store.lastError();
         },
         R"({"ZNRP_FTU": 1, "p_impressions_lowBits": 3, "p_impressions_highBits": 0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder dir;
        const std::string original =
            c.text.empty() ? TempFolder::Read(std::string(build_paths::DataDir()) + "/" + c.file) : c.text;
        std::size_t line = 0, column = 0;
        const std::string planted = Plant(original, c.pointer, line, column);
        const std::string path = dir / std::string(c.file).substr(std::string(c.file).find_last_of('/') + 1);
        TempFolder::Write(path, planted);
        const std::string error = c.read(path, planted);
        const std::string says = std::string(c.path) + ": the number 1e400 is too large for a double (at most 1.8e308) at line " +
                                 std::to_string(line) + ", column " + std::to_string(column);
        EXPECT_NE(error.find(says), std::string::npos) << "got:  " << error << "\nwant: " << says;
        const std::string name = path.substr(path.find_last_of('/') + 1);
        EXPECT_NE(error.find(name + ": " + c.path), std::string::npos) << error;
    }
}
