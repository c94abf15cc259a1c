// Explaining a replay's misses and lost lives.
#include "ReplayExplainer.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/LeftTriggerZone.h"
#include "fight/MainFighter.h"
#include "fight/MainFighterController.h"
#include "fight/RightTriggerZone.h"
#include "game/replay/Replay.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Engine.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace game {
namespace {

// Side 0 is left and 1 is right throughout; the same index picks the zone, the spawn list and the
// entry of before_.
const char* const kSideNames[2] = {"left", "right"};

// Null while that side has no zone instance, which callers check. The cast gives both arms of the
// conditional one pointer type.
const EnemyRangeZone* Zone(int side) {
    return side == 0 ? static_cast<const EnemyRangeZone*>(LeftTriggerZone::instance.get())
                     : RightTriggerZone::instance.get();
}

// Entry 0 of the zone, when a tap on that side would strike it now.
const Enemy* Strikable(int side) {
    const EnemyRangeZone* zone = Zone(side);
    if (!zone || zone->enemiesInZone.empty()) return nullptr;
    // Only the front entry counts: when it is already damaged, the side has nothing strikable even
    // if others wait behind it.
    const Enemy* first = zone->enemiesInZone.front().get();
    return first && !first->destroyed && !first->alreadyDamaged ? first : nullptr;
}

// Takes one or two values; printf ignores b when the format uses only a. The text is cut at 95
// characters.
std::string Format(const char* fmt, double a, double b = 0) {
    char t[96];
    std::snprintf(t, sizeof t, fmt, a, b);
    return t;
}

std::string Number(double v) { return Format("%.2f", v); }

}  // namespace

// Finds the enemy's entry or adds one with the next id, so every text names it by the same number.
// Adding may grow seen_, so don't keep the reference across another call.
ReplayExplainer::Seen& ReplayExplainer::Know(Enemy& enemy) {
    for (Seen& s : seen_)
        if (s.enemy.get() == &enemy) return s;
    Seen s;
    s.enemy = &enemy;
    s.id = nextId_++;
    // Boss wins over double-hit when both apply. The kind is fixed at first sight and does not
    // follow later changes to the enemy's flags.
    s.kind = enemy.boss ? "boss" : enemy.doubleHitEnemy || enemy.twoDamageNeeded ? "double-hit" : "ordinary";
    seen_.push_back(std::move(s));
    return seen_.back();
}

// Copies ids and positions out of the live objects, so a text written after the step can still
// describe what stood there before it.
ReplayExplainer::Side ReplayExplainer::Snapshot(int side, float heroX) {
    Side out;
    if (const EnemyRangeZone* zone = Zone(side)) {
        for (const engine::Ref<Enemy>& ref : zone->enemiesInZone)
            if (Enemy* e = ref.get())
                out.listed.push_back({Know(*e).id, e->gameObject().position().x, e->destroyed || e->alreadyDamaged});
        if (const auto* box = zone->gameObject().GetComponent<engine::BoxTrigger2D>()) {
            const engine::Rect r = box->worldBounds();
            out.zoneMin = r.x;
            out.zoneMax = r.x + r.w;
            out.hasZone = true;
        }
    }
    // The nearest enemy of the side not listed: how far it was from reach.
    const EnemyController* ec = EnemyController::instance.get();
    if (!ec) return out;
    float best = std::numeric_limits<float>::max();
    for (const auto& obj : side == 0 ? ec->leftSpawnEnemies : ec->rightSpawnEnemies) {
        Enemy* e = obj ? obj->GetComponent<Enemy>() : nullptr;
        // Enemies in the zone are already listed above. If none is left, nearestId stays 0, which
        // no enemy has because ids start at 1.
        if (!e || e->destroyed || (Zone(side) && Zone(side)->Contains(e))) continue;
        const float x = e->gameObject().position().x;
        if (std::fabs(x - heroX) < best) {
            best = std::fabs(x - heroX);
            out.nearestId = Know(*e).id;
            out.nearestX = x;
        }
    }
    return out;
}

// Must run ahead of each step: AfterStep explains misses and lost lives from the positions kept
// here, not from where the step left the enemies.
void ReplayExplainer::BeforeStep(engine::Engine&) {
    const MainFighter* hero = MainFighter::instance.get();
    if (!hero || !levelLive_) return;
    const float heroX = hero->gameObject().position().x;
    for (int side = 0; side < 2; ++side) before_[side] = Snapshot(side, heroX);
}

void ReplayExplainer::Track(std::uint64_t frame, engine::Engine& e) {
    // Has to come first. A gone enemy reads as null, and so does a side with nothing strikable;
    // left in, the two would compare equal below and the entry would gather time.
    std::erase_if(seen_, [](const Seen& s) { return !s.enemy; });
    const Enemy* strikable[2] = {Strikable(0), Strikable(1)};
    for (Seen& s : seen_) {
        const Enemy* enemy = s.enemy.get();
        if (enemy == strikable[0] || enemy == strikable[1]) {
            // strikableSince marks the current stretch and is 0 outside one, while
            // strikableSeconds adds up all stretches: three frames of 0.02 s, a gap, then two more
            // make 0.10 s.
            if (!s.strikableSince) s.strikableSince = frame;
            s.lastStrikable = frame;
            s.strikableSeconds += e.time().deltaTime;
        } else {
            s.strikableSince = 0;
        }
    }
    // Adds strikable enemies not met before, in a loop of its own because Know may grow seen_.
    // Those handled above already have strikableSince set, so their frame is not counted twice.
    for (const Enemy* enemy : strikable)
        if (enemy) {
            Seen& s = Know(*const_cast<Enemy*>(enemy));
            if (!s.strikableSince) {
                s.strikableSince = s.lastStrikable = frame;
                s.strikableSeconds = e.time().deltaTime;
            }
        }
}

// Gives a line such as "zones then: left (x -3.00..-1.00) [#2 at x -1.50]; right []", the order in
// brackets being that of the zone.
std::string ReplayExplainer::ZonesText() const {
    std::string out = "  zones then:";
    for (int side = 0; side < 2; ++side) {
        const Side& s = before_[side];
        out += std::string(side ? "; " : " ") + kSideNames[side];
        if (s.hasZone) out += " (x " + Number(s.zoneMin) + ".." + Number(s.zoneMax) + ")";
        out += " [";
        for (std::size_t i = 0; i < s.listed.size(); ++i)
            out += (i ? ", #" : "#") + std::to_string(s.listed[i].id) + " at x " + Number(s.listed[i].x) +
                   (s.listed[i].struck ? " already struck" : "");
        out += "]";
    }
    return out + "\n";
}

std::string ReplayExplainer::MissText(int side) const {
    const Side& s = before_[side];
    const std::string name = kSideNames[side];
    const Side& other = before_[1 - side];
    // Used only when the tapped side's zone was empty; it then replaces the "came early" ending.
    const std::string wrongSide = !other.listed.empty() && !other.listed.front().struck
                                      ? "; #" + std::to_string(other.listed.front().id) + " stood in the " +
                                            kSideNames[1 - side] + " zone: the tap went to the wrong side"
                                      : "";
    if (!s.listed.empty())
        return "#" + std::to_string(s.listed.front().id) + ", first in the " + name +
               " zone, was already struck: a second tap while the strike ran";
    if (!s.nearestId) return "the " + name + " zone was empty and no enemy was on the " + name + wrongSide;
    std::string out = "the " + name + " zone was empty; the nearest enemy on the " + name + ", #" +
                      std::to_string(s.nearestId) + ", stood at x " + Number(s.nearestX);
    if (s.hasZone) {
        // With a zone from -3 to -1, an enemy at -4.5 is 1.50 short. One inside the range gives a
        // negative gap, which is left out.
        const float gap = s.nearestX < s.zoneMin ? s.zoneMin - s.nearestX : s.nearestX - s.zoneMax;
        if (gap > 0) out += ", " + Number(gap) + " short of the zone";
    }
    return out + (wrongSide.empty() ? ": the tap came early" : wrongSide);
}

std::string ReplayExplainer::LifeText(const Enemy* striker, float heroX) {
    if (!striker) return "no enemy stood near the hero";
    Seen& s = Know(*const_cast<Enemy*>(striker));
    const float x = striker->gameObject().position().x;
    const std::string side = kSideNames[striker->spawn == 0 ? 0 : 1];
    std::string out = "#" + std::to_string(s.id) + " (" + s.kind + ", from the " + side + ") struck from x " +
                      Number(x) + ", " + Number(std::fabs(x - heroX)) + " from the hero; ";
    // The time runs up to the frame before the hit, as AfterStep calls Track last. An enemy first
    // met now has 0 and gets this answer.
    if (s.strikableSeconds <= 0)
        return out + "it never stood first and unstruck in the " + side + " zone: no tap could have reached it";
    return out + "it stood first in the " + side + " zone for " + Number(s.strikableSeconds) +
           " s in all (last at frame " + std::to_string(s.lastStrikable) + "): a " + side +
           " tap then would have struck it";
}

// Two hits without a tap and one while busy give "2 hits while no tap came" and "1 hit while the
// hero was busy" on separate lines; causes with no hits are left out.
std::string ReplayExplainer::DefeatReason(const Tally& t) {
    const auto times = [](int n) { return n == 1 ? std::string("1 hit") : std::to_string(n) + " hits"; };
    std::string out;
    const auto add = [&](int n, const char* why) {
        if (n <= 0) return;
        out += (out.empty() ? "" : "\n") + times(n) + " " + why;
    };
    add(t.noTap, "while no tap came");
    add(t.afterMiss, "right after a miss");
    add(t.busy, "while the hero was busy");
    return out.empty() ? std::string("no lives left") : out;
}

// Advises on the commonest cause. Ties go to the miss first, then to the missing tap, so one hit
// of each gives the miss advice; an empty tally gives no text.
std::string ReplayExplainer::DefeatAdvice(const Tally& t) {
    if (t.afterMiss > 0 && t.afterMiss >= t.noTap && t.afterMiss >= t.busy)
        return "A tap with no enemy in reach is a miss";
    if (t.noTap > 0 && t.noTap >= t.busy) return "Tap his side once an enemy is in reach";
    if (t.busy > 0) return "More lives and reach help: see the upgrades";
    return "";
}

void ReplayExplainer::HostEvent(std::uint64_t frame, engine::Engine& e, engine::AppEvent event) {
    // Indexed by the event's enum value, so the order must match engine::AppEvent and a new event
    // needs its sentence here.
    static constexpr const char* kSays[] = {"the window lost the focus", "the window got the focus back",
                                            "the player asked to quit (the window's close, or back on a first screen)"};
    if (keepText_)
        text_ += "frame " + std::to_string(frame) + " (" + Format("%.2f s", e.time().time) + "): " +
                 std::string(AppEventName(event)) + ": " + kSays[static_cast<int>(event)] + "\n";
}

// Finds events by comparing the game's misses and lives with those kept from the last frame.
// Leaving gameplay clears levelLive_, so the next active frame starts a new level.
void ReplayExplainer::AfterStep(std::uint64_t frame, engine::Engine& e, const GameController* gc) {
    const MainFighter* hero = MainFighter::instance.get();
    if (!gc || !gc->gameplayActive || !hero) {
        levelLive_ = false;
        return;
    }
    const float heroX = hero->gameObject().position().x;
    const std::string when = "frame " + std::to_string(frame) + " (" + Format("%.2f s", e.time().time) + "): ";
    if (!levelLive_) {
        levelLive_ = true;
        lives_ = hero->lives;
        misses_ = gc->misses;
        // Ids restart with each level, so the old entries must go too or two enemies could share a
        // number.
        seen_.clear();
        nextId_ = 1;
        tally_ = {};
        // Far enough in the past that a hit early in the level is not blamed on a miss.
        lastMissAt_ = -1e9;
        if (keepText_)
            text_ += when + "level " + std::to_string(gc->lvlLoad) + " starts, " + std::to_string(lives_) +
                     " lives, " + std::to_string(misses_) + " misses\n";
        for (int side = 0; side < 2; ++side) before_[side] = Snapshot(side, heroX);
        return;
    }
    // Where the hero faced after the frame is the side its miss lunged to.
    const MainFighterController* mc = MainFighterController::instance.get();
    const auto* spine = mc ? mc->mainFighterSpine.get() : nullptr;
    const int missSide = spine && spine->gameObject().localScale.x < 0 ? 0 : 1;
    // The game's count falls with each miss: from 3 to 1 logs two. A rise skips the loop and is
    // taken over as the new baseline.
    for (; misses_ > gc->misses; --misses_) {
        ++tally_.misses;
        lastMissAt_ = e.time().time;
        if (keepText_)
            text_ += when + "miss on the " + kSideNames[missSide] + ": " + MissText(missSide) + "\n" + ZonesText();
    }
    misses_ = gc->misses;
    // Comes after the misses, so a miss in the same frame as the hit is already in lastMissAt_.
    if (hero->lives < lives_) {
        // The striker stands against the hero: the nearest enemy not going down.
        const Enemy* striker = nullptr;
        float best = std::numeric_limits<float>::max();
        if (const EnemyController* ec = EnemyController::instance.get())
            for (const auto* list : {&ec->leftSpawnEnemies, &ec->rightSpawnEnemies})
                for (const auto& obj : *list)
                    if (const Enemy* en = obj ? obj->GetComponent<Enemy>() : nullptr; en && !en->destroyed) {
                        const float d = std::fabs(en->gameObject().position().x - heroX);
                        if (d < best) best = d, striker = en;
                    }
        const bool strikable = striker && Know(*const_cast<Enemy*>(striker)).strikableSeconds > 0;
        for (int lost = lives_ - hero->lives; lost > 0; --lost) {
            // Each lost life goes to one cause: a miss within kMissCost seconds comes first, then
            // a striker that could have been tapped, else the hero counts as busy.
            if (e.time().time - lastMissAt_ <= kMissCost) ++tally_.afterMiss;
            else if (strikable) ++tally_.noTap;
            else ++tally_.busy;
            if (keepText_)
                text_ += when + "life lost, " + std::to_string(hero->lives) + " left: " + LifeText(striker, heroX) +
                         "\n" + ZonesText();
        }
    }
    lives_ = hero->lives;
    // Runs last so that the lost lives above are judged on the time gathered before this frame.
    Track(frame, e);
}

}  // namespace game
