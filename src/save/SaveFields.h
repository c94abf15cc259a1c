// The members of the save file, one row each in the order of its keys: read
// by the writer, the reader and its mends, the game controller's copies and
// the tests, so a new member is added here once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <variant>

#include "save/SaveData.h"

struct SaveField {
    using Member = std::variant<std::int32_t SaveData::*, float SaveData::*, bool SaveData::*,
                                std::vector<Level_Data> SaveData::*>;
    const char* key;
    Member member;
    double lo = 0;  ///< numbers below are mended up to it
    double hi = 0;  ///< numbers above are mended down to it
};

// A visitor for SaveField::member: one lambda per member type, e.g.
// std::visit(Overload{[](std::int32_t SaveData::*m) {...}, [](auto m) {...}}, f.member).
template <typename... F>
struct Overload : F... {
    using F::operator()...;
};
// Spelled out for clang before 17, which does not deduce an aggregate's arguments.
template <typename... F>
Overload(F...) -> Overload<F...>;

// The most a counter the save keeps may hold (coins, levels reached): the
// loader mends larger numbers down to it, and play stops there.
inline constexpr std::int32_t kCounterMax = std::numeric_limits<std::int32_t>::max();

// counter + amount, held to 0..kCounterMax. A full purse stays full: a
// wrapped, negative balance would be mended to 0 by the next load.
constexpr std::int32_t AddToCounter(std::int32_t counter, std::int32_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{counter} + std::int64_t{amount}, 0, kCounterMax));
}

inline constexpr std::array<SaveField, 14> kSaveFields{{
    {"lives", &SaveData::lives, 3, 10},
    {"rangeDistance", &SaveData::rangeDistance, 0, 1e6},
    {"rageNum", &SaveData::rageNum, 0, 10},
    {"incomeUpgrade", &SaveData::incomeUpgrade, 0, 10},
    {"coinsNum", &SaveData::coinsNum, 0, kCounterMax},
    {"levels", &SaveData::levels},
    {"levelReach", &SaveData::levelReach, 0, kCounterMax},
    {"firstTimePlay", &SaveData::firstTimePlay},
    {"finalLevelComplete", &SaveData::finalLevelComplete},
    {"lvl1Tutorial", &SaveData::lvl1Tutorial},
    {"lvl2Tutorial", &SaveData::lvl2Tutorial},
    {"lvl3Tutorial", &SaveData::lvl3Tutorial},
    {"lvl4Tutorial", &SaveData::lvl4Tutorial},
    {"upgradeTutorial", &SaveData::upgradeTutorial},
}};

namespace save_fields_detail {
struct Any {
    template <typename T>
    operator T() const;
};
// The number of members of an aggregate: the most initialisers it takes.
template <typename T, typename... A>
constexpr std::size_t MemberCount() {
    if constexpr (requires { T{A{}...}; })
        return MemberCount<T, A..., Any>();
    else
        return sizeof...(A) - 1;
}
}  // namespace save_fields_detail

static_assert(save_fields_detail::MemberCount<SaveData>() == kSaveFields.size(),
              "every member of SaveData needs its row in kSaveFields");
