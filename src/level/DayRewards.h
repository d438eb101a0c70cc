#pragma once
// The end-of-day rules the day controller applies: when a won day is followed
// by an interstitial advert, how experience turns into character levels, and
// what a coin tally adds to the stored balance. Kept apart from the views so
// the numbers can be checked without a scene.

#include <cstdint>

namespace Quellmarch {

struct EquipmentScriptable;
class IEquipmentData;

// Experience needed to leave a level: its number times this.
inline constexpr int kExperiencePerLevel = 200;

// A won day of index selectedLevel (zero-based), with gameLevel days open out
// of dayCount: the interstitial follows days 3, 5, 7, 9, 11 and every day from
// 12 on, and none once every day is open.
bool InterstitialDue(int gameLevel, int dayCount, int selectedLevel);

struct ExperienceResult {
    int playerLevel = 1;
    int levelProgress = 0;
    bool levelledUp = false;
};

// The character's experience x at the end of a won day, against the stored
// level. Several levels at once all use the one threshold of the stored
// level. A stored level below 1 counts as 1, so the threshold is never 0.
ExperienceResult GainExperience(int playerLevel, int64_t experience);

// The coins a day added: the tally less the stored balance, never wrapping.
int CoinsGained(int64_t tally, int storedCoins);

// The tally as a stored balance, kept within the 32-bit range.
int StoredCoins(int64_t tally);

// The item a win at gameLevel makes available: the first weapon, else the
// first grenade, else the first melee weapon shown after that day; none.
const IEquipmentData* NewlyAvailableItem(const EquipmentScriptable& equipment, int gameLevel);

}  // namespace Quellmarch
