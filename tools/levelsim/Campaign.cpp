// A campaign is played try by try in one process: each try is a LevelRun
// started from the save the try before left.
#include "Campaign.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <deque>
#include <random>

#include "LevelRun.h"
#include "Profiles.h"
#include "game/bot/UpgradeChoice.h"
#include "platform/Json.h"
#include "platform/TextFile.h"
#include "save/SaveSystem.h"

namespace levelsim {
namespace {

namespace json = engine::json;

void CopyError(CampaignRecord& r, const std::string& why) {
    std::snprintf(r.error, sizeof r.error, "%s", why.c_str());
}

int TotalStars(const SaveData& s) {
    int total = 0;
    for (const Level_Data& e : s.levels) total += e.stars;
    return total;
}

int StarsOf(const SaveData& s, int index) {
    for (const Level_Data& e : s.levels)
        if (e.lvlIndex == index) return e.stars;
    return 0;
}

// The menu pilot's pick (MenuPilot::NextOpenLevel) on a save record: the
// first open level not won; else, held by a star gate, an open level short
// of 3 stars, the one replayed least (the pilot takes the first, and a player
// who cannot win its third star there would replay it for ever).
int NextLevel(const SaveData& s, const std::vector<Level>& levels, const CampaignLevel* played) {
    const int total = TotalStars(s);
    int notBest = 0, open = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0 && total < levels[i].requiresStars) continue;
        const int n = static_cast<int>(i) + 1, stars = StarsOf(s, static_cast<int>(i));
        open = n;
        if (stars == 0) return n;
        if (stars < 3 && (!notBest || played[i].replays < played[notBest - 1].replays)) notBest = n;
    }
    return notBest ? notBest : open;
}

template <typename Step>
int PriceAt(const std::vector<Step>& track, int owned) {
    return owned >= 0 && owned < static_cast<int>(track.size()) ? track[static_cast<std::size_t>(owned)].upgradePrice
                                                                  : INT_MAX;
}

// Buys one step by the bot's choice; false when none is affordable.
bool BuyOne(SaveData& s, const game::UpgradeTracks& tracks) {
    const int incomeOwned = static_cast<int>(s.incomeUpgrade + 0.5f);
    const int lifePrice = PriceAt(tracks.life, s.lives), rangePrice = PriceAt(tracks.range, s.rageNum),
              incomePrice = PriceAt(tracks.income, incomeOwned);
    switch (game::CheapestAffordable(lifePrice, rangePrice, incomePrice, s.coinsNum)) {
        case game::UpgradeTrack::Life:
            s.coinsNum -= lifePrice;
            ++s.lives;
            return true;
        case game::UpgradeTrack::Range:
            s.coinsNum -= rangePrice;
            s.rangeDistance = tracks.range[static_cast<std::size_t>(s.rageNum)].upgradeRange;
            ++s.rageNum;
            return true;
        case game::UpgradeTrack::Income:
            s.coinsNum -= incomePrice;
            s.incomeUpgrade += 1.0f;
            return true;
        default: return false;
    }
}

bool AllOwned(const SaveData& s) {
    return s.lives >= game::UpgradeTracks::kSteps && s.rageNum >= game::UpgradeTracks::kSteps &&
           s.incomeUpgrade >= game::UpgradeTracks::kSteps - 0.5f;
}

}  // namespace

bool CoinAdOffer::Load(const std::string& path, CoinAdOffer& out, std::string& error) {
    std::string text;
    if (!engine::TextFile::Read(path, text, error)) return false;
    const json::Parsed doc = json::Parse(text, path);
    if (!doc.ok()) {
        error = doc.error;
        return false;
    }
    out = {};
    const json::Value* placements = doc.value.is_object() && doc.value.contains("adPlacements")
                                        ? &doc.value["adPlacements"]
                                        : nullptr;
    if (!placements || !placements->is_array()) {
        error = path + ": adPlacements: expected an array";
        return false;
    }
    // The game checks every field of this file (AdsData); here a wrong type is only named.
    try {
        return ReadCoinAd(*placements, out);
    } catch (const std::exception& e) {
        error = path + ": adPlacements: " + e.what();
        return false;
    }
}

bool CoinAdOffer::ReadCoinAd(const nlohmann::json& placements, CoinAdOffer& out) {
    for (const json::Value& p : placements) {
        if (!p.is_object() || p.value("location", "") != "MainMenu" || !p.contains("reward")) continue;
        const json::Value& reward = p["reward"];
        const int coins = reward.is_object() ? reward.value("coins", 0) : 0;
        if (coins <= 0) continue;
        out.coins = coins;
        if (p.contains("limitConditions") && p["limitConditions"].is_array())
            for (const json::Value& l : p["limitConditions"])
                if (l.is_object() && l.value("limitType", "") == "MaxNumberInTimeFrame") {
                    out.impressions = l.value("numOfImpressions", 0);
                    out.window = l.value("timeLimit", 0);
                }
        return true;
    }
    return true;  // no coin ad on the map: none is watched
}

double Campaign::AdRate(int profile) {
    // The two best players never watch one; the others often, the sloppy one always.
    switch (profile) {
        case kMiddling: return 0.5;
        case kSloppy: return 1.0;
        default: return 0;
    }
}

CampaignRecord Campaign::Play(const CampaignSpec& spec, const std::vector<Level>& levels, const CoinAdOffer& ads) {
    CampaignRecord r;
    r.spec = spec;
    const int last = spec.lastLevel > 0 ? std::min<int>(spec.lastLevel, static_cast<int>(levels.size()))
                                        : static_cast<int>(levels.size());
    if (levels.size() > static_cast<std::size_t>(CampaignRecord::kMaxLevels)) {
        CopyError(r, "more levels than a campaign record holds");
        return r;
    }
    const game::UpgradeTracks& tracks = LevelRun::Tracks();
    std::mt19937_64 adDraws(spec.seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(spec.profile));
    const double adRate = AdRate(spec.profile);
    std::deque<double> adTimes;  // play time of each ad watched inside the placement's window
    SaveData save;
    std::string saveText;  // empty: the game makes a new player's save
    double play = 0;
    int frontier = 0;  // the furthest level tried so far
    while (r.tries < kMaxTries) {
        const int target = NextLevel(save, levels, r.levels);
        if (target < 1 || target > last) break;
        CampaignLevel& L = r.levels[target - 1];
        if (L.won && target == last) break;
        if (!L.won && L.tries >= kMaxTriesPerLevel) {
            r.stuckAt = target;
            break;
        }
        if (L.tries == 0) {
            L.steps[0] = static_cast<std::int8_t>(save.lives - 3);
            L.steps[1] = static_cast<std::int8_t>(save.rageNum);
            L.steps[2] = static_cast<std::int8_t>(save.incomeUpgrade + 0.5f);
        }
        const RunPlan run{target, spec.profile, 0, spec.seed * 100003 + static_cast<std::uint64_t>(r.tries) + 1};
        std::string after;
        const RunRecord fight = LevelRun::Play(run, saveText, after);
        ++r.tries;
        if (fight.error[0]) {
            CopyError(r, "level " + std::to_string(target) + ": " + fight.error);
            return r;
        }
        const int before = save.coinsNum;
        SaveData next;
        std::string why;
        if (!SaveSystem::Deserialize(after, "campaign save", next, why)) {
            CopyError(r, "level " + std::to_string(target) + ": the save it left: " + why);
            return r;
        }
        save = next;
        r.coinsEarned += save.coinsNum - before;
        play += fight.duration + kAroundAFight;
        if (L.won) {
            ++L.replays;
        } else {
            ++L.tries;
            if (fight.won) {
                L.won = true;
                L.wonAt = static_cast<float>(play);
            }
        }
        L.bestStars = static_cast<std::int16_t>(StarsOf(save, target - 1));

        // Back on the map: a coin ad, when the placement allows one now.
        while (!adTimes.empty() && ads.window > 0 && play - adTimes.front() >= ads.window) adTimes.pop_front();
        const bool allowed = ads.coins > 0 && (ads.impressions <= 0 || static_cast<int>(adTimes.size()) < ads.impressions);
        if (adRate > 0 && static_cast<double>(adDraws() >> 11) * 0x1.0p-53 < adRate && allowed) {
            save.coinsNum += ads.coins;
            r.coinsEarned += ads.coins;
            ++r.ads;
            play += kAdSeconds;
            adTimes.push_back(play);
        }
        frontier = std::max(frontier, target);
        const bool wasFull = AllOwned(save);
        while (BuyOne(save, tracks)) {
        }
        // How far the campaign had come: a replay for stars may be of level 1.
        if (!wasFull && AllOwned(save)) r.fullAt = frontier;
        saveText = SaveSystem::Serialize(save);
        if (L.won && target == last) break;
    }
    r.done = true;
    r.finished = r.levels[last - 1].won;
    r.coinsLeft = save.coinsNum;
    r.playSeconds = static_cast<float>(play);
    return r;
}

}  // namespace levelsim
