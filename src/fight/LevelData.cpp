// Reading and checking the authored level list. Every record must carry
// every field (a missing one is usually a typo elsewhere), no unknown field,
// and values the fight can run with.
#include "fight/LevelData.h"

#include <set>
#include <stdexcept>

#include "platform/Json.h"
#include "platform/TextFile.h"

namespace json = engine::json;

namespace {

const char* const kFields[] = {
    "name", "level", "background", "requiresStars", "enemyNumber", "enemySpawnLowerLimit",
    "enemySpawnUpperLimit", "enemySpeed", "doubleHitEnemies", "doubleHitEnemyPercent", "tutorialLevel",
    "tutorialLevel2", "tutorialLevelTimer", "tutorialBossLevel", "survival", "timerDuration", "bossLevel",
    "bossLives", "bossScale",
};

bool Known(const std::string& key) {
    for (const char* f : kFields)
        if (key == f) return true;
    return false;
}

// The allowed span of every number of a record (data/README.md lists the
// same). Wide enough for any tuning of a level, narrow enough that no value
// leaves a level unwinnable or endless. The rules between fields (a boss
// level needs two lives, the spawn pause's bounds in order, ...) follow in
// CheckRecord.
struct IntField {
    const char* key;
    int Level::*member;
    json::Range range;
};
struct FloatField {
    const char* key;
    float Level::*member;
    json::Range range;
};
const IntField kIntFields[] = {
    {"enemyNumber", &Level::enemyNumber, {0, 500}},
    {"doubleHitEnemyPercent", &Level::doubleHitEnemyPercent, {0, 100}},
    {"bossLives", &Level::bossLives, {0, 50}},
};
const FloatField kFloatFields[] = {
    {"enemySpawnLowerLimit", &Level::enemySpawnLowerLimit, {0.1, 30}},
    {"enemySpawnUpperLimit", &Level::enemySpawnUpperLimit, {0.1, 30}},
    // Slower and an enemy takes minutes to walk in; faster and it is through
    // the reach before a tap can answer.
    {"enemySpeed", &Level::enemySpeed, {0.5, 20}},
    {"timerDuration", &Level::timerDuration, {0, 10}},  // minutes
    {"bossScale", &Level::bossScale, {0.5, 3}},
};

Level ReadRecord(const json::Value& r, const std::string& at, json::Errors& errs) {
    Level l;
    if (!json::ExpectObject(r, at, errs)) return l;
    for (const auto& [key, _] : r.items())
        if (!Known(key)) errs.Add(json::Member(at, key) + ": unknown field");
    for (const char* f : kFields) json::Require(r, f, at, errs);
    auto i = [&](const char* k, int& out) {
        if (auto v = json::GetInt(r, k, at, errs)) out = *v;
    };
    auto b = [&](const char* k, bool& out) {
        if (auto v = json::GetBool(r, k, at, errs)) out = *v;
    };
    if (auto v = json::GetString(r, "name", at, errs)) l.name = *v;
    // level, background and requiresStars are bounded by the record's place
    // and the backdrops, in CheckRecord.
    i("level", l.level);
    i("background", l.background);
    i("requiresStars", l.requiresStars);
    for (const IntField& f : kIntFields)
        if (auto v = json::GetIntIn(r, f.key, f.range, at, errs)) l.*f.member = *v;
    for (const FloatField& f : kFloatFields)
        if (auto v = json::GetFloatIn(r, f.key, f.range, at, errs)) l.*f.member = *v;
    b("doubleHitEnemies", l.doubleHitEnemies);
    b("tutorialLevel", l.tutorialLevel);
    b("tutorialLevel2", l.tutorialLevel2);
    b("tutorialLevelTimer", l.tutorialLevelTimer);
    b("tutorialBossLevel", l.tutorialBossLevel);
    b("survival", l.survival);
    b("bossLevel", l.bossLevel);
    return l;
}

// Values in range that the fight still cannot run with.
void CheckRecord(const Level& l, std::size_t index, const std::string& at, int backgroundsCount,
                 json::Errors& errs) {
    auto bad = [&](const char* field, const std::string& what) { errs.Add(json::Member(at, field) + ": " + what); };
    if (l.name.empty()) bad("name", "must not be empty");
    if (l.level != static_cast<int>(index) + 1)
        bad("level", "must be " + std::to_string(index + 1) + " (its place in the list), found " +
                         std::to_string(l.level));
    if (l.background < 0 || l.background >= backgroundsCount)
        bad("background", std::to_string(l.background) + " is outside the " + std::to_string(backgroundsCount) +
                              " backgrounds: the allowed range is [0, " + std::to_string(backgroundsCount - 1) + "]");
    if (l.requiresStars < 0 || l.requiresStars > 3 * static_cast<int>(index))
        bad("requiresStars", std::to_string(l.requiresStars) + " is outside the allowed range [0, " +
                                 std::to_string(3 * index) + "] (the stars the levels before it can give)");
    if (!l.survival && !l.bossLevel && l.enemyNumber < 1) bad("enemyNumber", "must be at least 1");
    if (l.enemySpawnUpperLimit < l.enemySpawnLowerLimit)
        bad("enemySpawnUpperLimit", "must not be below enemySpawnLowerLimit");
    if (l.doubleHitEnemies && l.doubleHitEnemyPercent < 1)
        bad("doubleHitEnemyPercent", "must be at least 1 on a level with double-hit enemies (it divides)");
    if (l.survival && l.timerDuration <= 0) bad("timerDuration", "must be above 0 on a survival level");
    if (l.bossLevel && l.bossLives < 2)
        bad("bossLives", "a boss level needs at least 2 lives, found " + std::to_string(l.bossLives));
}

}  // namespace

std::vector<Level> LevelData::Parse(std::string_view text, std::string_view where, int backgroundsCount) {
    json::Parsed parsed = json::Parse(text, where);
    if (!parsed.ok()) throw std::runtime_error(parsed.error);
    const json::Value& v = parsed.value;
    if (!v.is_array()) throw std::runtime_error(std::string(where) + ": expected an array of level records, found " +
                                                json::Describe(v));
    if (v.empty()) throw std::runtime_error(std::string(where) + ": the level list is empty");
    json::Errors errs;
    std::vector<Level> levels;
    std::set<std::string> names;
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string at = json::Index(where, i);
        if (v[i].is_object() && v[i].contains("name") && v[i]["name"].is_string())
            at += " (\"" + v[i]["name"].get<std::string>() + "\")";
        const std::size_t before = errs.lines.size();
        Level l = ReadRecord(v[i], at, errs);
        if (errs.lines.size() == before) CheckRecord(l, i, at, backgroundsCount, errs);
        if (!l.name.empty() && !names.insert(l.name).second)
            errs.Add(json::Member(at, "name") + ": \"" + l.name + "\" is already the name of another level");
        levels.push_back(std::move(l));
    }
    if (!errs.ok()) throw std::runtime_error(errs.Text());
    return levels;
}

std::vector<Level> LevelData::LoadFile(const std::string& path, int backgroundsCount) {
    std::string text, error;
    if (!engine::TextFile::Read(path, text, error)) throw std::runtime_error(error);
    const auto slash = path.find_last_of('/');
    return Parse(text, slash == std::string::npos ? path : path.substr(slash + 1), backgroundsCount);
}

std::vector<LevelGroup> LevelData::Groups(const std::vector<Level>& levels) {
    std::vector<LevelGroup> out;
    out.reserve(levels.size());
    for (const auto& l : levels) out.push_back({l, 0});
    return out;
}
