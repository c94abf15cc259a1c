// Which upgrade step the autoplay bot buys: the cheapest it can afford, and
// on a tie Range before Life before Income. The menu pilot and the level
// simulator's campaign both buy by it.
#pragma once

namespace game {

enum class UpgradeTrack { None, Life, Range, Income };

// The prices of each track's next step (a complete track: any price above
// `coins`, e.g. INT_MAX); None when no step is affordable.
UpgradeTrack CheapestAffordable(int lifePrice, int rangePrice, int incomePrice, int coins);

}  // namespace game
