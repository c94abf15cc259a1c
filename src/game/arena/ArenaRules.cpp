// Reading data/arena.json and the arena's wave arithmetic.
#include "game/arena/ArenaRules.h"

#include <algorithm>
#include <cmath>

#include "game/tuning/AuthoredObject.h"
#include "platform/Json.h"

namespace game {
namespace {

namespace json = engine::json;

// One row per whole-number setting: its JSON key, the member it fills and the range it must lie
// in. Load walks the rows, so a new setting needs a row here and its key in Load's list of known
// fields.
struct IntField {
    const char* key;
    int ArenaRules::*member;
    json::Range range;
};
// The same for fractional settings; a pointer to member has one fixed type, hence the second
// table.
struct FloatField {
    const char* key;
    float ArenaRules::*member;
    json::Range range;
};
// Wide enough for any tuning, narrow enough that a wave stays winnable by a
// quick player: the level records' bounds where the fields mean the same.
const IntField kInts[] = {
    {"killsPerWave", &ArenaRules::killsPerWave, {1, 100}},
    {"doubleHitSpacing", &ArenaRules::doubleHitSpacing, {1, 100}},
    {"doubleHitFromWave", &ArenaRules::doubleHitFromWave, {1, 1000}},
    {"coinsPerWave", &ArenaRules::coinsPerWave, {0, 1000}},
    {"bossEveryWaves", &ArenaRules::bossEveryWaves, {0, 1000}},
    // The boss's last strike is a kill only from two lives on, as on a boss level.
    {"bossLives", &ArenaRules::bossLives, {2, ArenaRules::kMaxBossLives}},
    {"bossLivesGrowth", &ArenaRules::bossLivesGrowth, {0, ArenaRules::kMaxBossLives}},
};
// speedGrowth starts at 1 and spawnShrink ends at 1, so a later wave is never slower or more
// thinly spawned than an earlier one.
const FloatField kFloats[] = {
    {"enemySpeed", &ArenaRules::enemySpeed, {0.5, 20}},
    {"speedGrowth", &ArenaRules::speedGrowth, {1, 2}},
    {"maxEnemySpeed", &ArenaRules::maxEnemySpeed, {0.5, 20}},
    {"spawnLower", &ArenaRules::spawnLower, {0.1, 30}},
    {"spawnUpper", &ArenaRules::spawnUpper, {0.1, 30}},
    {"spawnShrink", &ArenaRules::spawnShrink, {0.5, 1}},
    {"minSpawnPause", &ArenaRules::minSpawnPause, {0.1, 30}},
    {"bossScale", &ArenaRules::bossScale, {0.5, 3}},
};

}  // namespace

// ParseArenaMode compares against these names, so changing one also changes what it accepts.
const char* ArenaModeName(ArenaMode m) {
    switch (m) {
        case ArenaMode::arena: return "arena";
        case ArenaMode::daily: return "daily";
        case ArenaMode::none: break;
    }
    return "";
}

// Accepts exact names only. An unknown name returns false and leaves `out` unchanged.
bool ParseArenaMode(std::string_view name, ArenaMode& out) {
    for (ArenaMode m : {ArenaMode::arena, ArenaMode::daily})
        if (name == ArenaModeName(m)) {
            out = m;
            return true;
        }
    return false;
}

// A missing file is a success that leaves `out` as the caller set it. Otherwise values are read
// into a local copy, so `out` changes only when the whole file passes; field errors are collected
// and returned as one text.
bool ArenaRules::Load(const std::string& path, int backgroundsCount, ArenaRules& out, std::string& error) {
    AuthoredObject file;
    if (!AuthoredObject::Read(path, file, error)) return false;
    if (!file.present) return true;
    const json::Value& doc = file.doc;
    const std::string& where = file.where;
    json::Errors errs;
    ArenaRules r;
    json::OnlyFields(doc,
                     {"background", "killsPerWave", "enemySpeed", "speedGrowth", "maxEnemySpeed", "spawnLower",
                      "spawnUpper", "spawnShrink", "minSpawnPause", "doubleHitSpacing", "doubleHitFromWave",
                      "coinsPerWave", "bossEveryWaves", "bossLives", "bossLivesGrowth", "bossScale"},
                     where, errs);
    // With 5 backgrounds the index runs from 0 to 4; a count of zero still leaves the valid range
    // 0 to 0.
    const json::Range backdrops{0, static_cast<double>(std::max(0, backgroundsCount - 1))};
    if (auto b = json::GetIntIn(doc, "background", backdrops, where, errs)) r.background = *b;
    for (const IntField& f : kInts)
        if (auto v = json::GetIntIn(doc, f.key, f.range, where, errs)) r.*f.member = *v;
    for (const FloatField& f : kFloats)
        if (auto v = json::GetFloatIn(doc, f.key, f.range, where, errs)) r.*f.member = *v;
    // Compared only when the fields are good by themselves. Equal limits pass, and give a fixed
    // pause.
    if (errs.ok() && r.spawnLower > r.spawnUpper)
        errs.Add(json::Member(where, "spawnLower") + ": must not exceed spawnUpper (" + json::NumberText(r.spawnUpper) +
                 "), found " + json::NumberText(r.spawnLower));
    if (!errs.ok()) {
        error = errs.Text();
        return false;
    }
    out = r;
    return true;
}

// Waves count from 1: with 10 kills per wave, kills 0 to 9 are wave 1 and 25 kills are wave 3. The
// max calls keep negative kills in wave 1 and the divisor above zero.
int ArenaRules::WaveFor(int kills) const { return 1 + std::max(0, kills) / std::max(1, killsPerWave); }

int ArenaRules::BossLivesFor(int wave) const {
    // The division below relies on BossIn to turn down each wave when bossEveryWaves is 0.
    if (!BossIn(wave)) return 0;
    // Counted in 64 bits: a far wave's growth must not wrap before the cap.
    const long long earlier = wave / bossEveryWaves - 1;
    // With a boss every 5 waves, 3 lives and a growth of 2, wave 5 gives 3 and wave 10 gives 5,
    // before the cap.
    return static_cast<int>(std::min<long long>(bossLives + earlier * bossLivesGrowth, kMaxBossLives));
}

// Speed 2 with growth 1.1 gives 2 * 1.21 = 2.42 in wave 3. The cap is never below enemySpeed, so a
// maxEnemySpeed set lower stops the growth without slowing wave 1.
float ArenaRules::SpeedFor(int wave) const {
    const float grown = enemySpeed * std::pow(speedGrowth, static_cast<float>(std::max(0, wave - 1)));
    return std::min(grown, std::max(enemySpeed, maxEnemySpeed));
}

float ArenaRules::SpawnLowerFor(int wave) const {
    const float shrunk = spawnLower * std::pow(spawnShrink, static_cast<float>(std::max(0, wave - 1)));
    // With a lower limit of 2, shrink 0.5 and minimum 0.8, wave 2 gives 1 and wave 3 gives 0.8
    // instead of 0.5. A spawnLower already under the minimum is kept, not raised.
    return std::max(shrunk, std::min(spawnLower, minSpawnPause));
}

float ArenaRules::SpawnUpperFor(int wave) const {
    const float shrunk = spawnUpper * std::pow(spawnShrink, static_cast<float>(std::max(0, wave - 1)));
    // The last operand keeps the upper limit from falling below the lower one, even for rules
    // filled in without Load's check.
    return std::max({shrunk, std::min(spawnUpper, minSpawnPause), SpawnLowerFor(wave)});
}

// Describes wave 1 only, with an endless enemy quota so that the level does not end by its count;
// later waves' values come from the functions above.
Level ArenaRules::FirstWaveLevel() const {
    Level l;
    l.name = kLevelName;
    l.level = kLevelNumber;
    l.background = background;
    l.enemyNumber = kEndlessQuota;
    l.enemySpawnLowerLimit = SpawnLowerFor(1);
    l.enemySpawnUpperLimit = SpawnUpperFor(1);
    l.enemySpeed = SpeedFor(1);
    l.doubleHitEnemies = DoubleHitIn(1);
    // Takes the spacing as it stands; no percentage is worked out from it.
    l.doubleHitEnemyPercent = doubleHitSpacing;
    return l;
}

}  // namespace game
