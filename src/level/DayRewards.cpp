/*
 * Pure arithmetic and lookups for the end of a day, with no state between calls. Sums are done in
 * 64 bits and clamped on the way back to int, so extreme saves saturate instead of wrapping.
 */
#include "level/DayRewards.h"

#include <algorithm>
#include <climits>

#include "data/Coins.h"
#include "data/EquipmentScriptable.h"

namespace Quellmarch {

namespace {
int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
}  // namespace

bool InterstitialDue(int gameLevel, int dayCount, int selectedLevel) {
    // Widened before adding, so a gameLevel of INT_MAX cannot overflow.
    if (static_cast<int64_t>(gameLevel) + 1 > dayCount) return false;
    return selectedLevel >= 1 && (selectedLevel > 10 || selectedLevel % 2 == 0);
}

ExperienceResult GainExperience(int playerLevel, int64_t experience) {
    ExperienceResult r;
    const int level = std::max(playerLevel, 1);
    const int64_t threshold = static_cast<int64_t>(level) * kExperiencePerLevel;
    // Negative experience counts as none, which keeps the remainder below from going negative.
    const int64_t x = std::max<int64_t>(experience, 0);
    r.playerLevel = level;
    if (x < threshold) {
        r.levelProgress = Saturate(x);
        return r;
    }
    // Stored level 3 has a threshold of 600, so 1300 experience gives 3 + 2 = level 5 with 100
    // left over.
    r.playerLevel = Saturate(static_cast<int64_t>(level) + x / threshold);
    r.levelProgress = Saturate(x % threshold);
    r.levelledUp = true;
    return r;
}

int CoinsGained(int64_t tally, int storedCoins) { return Saturate(tally - static_cast<int64_t>(storedCoins)); }

int StoredCoins(int64_t tally) { return AddCoins(0, tally); }

const IEquipmentData* NewlyAvailableItem(const EquipmentScriptable& equipment, int gameLevel) {
    for (const auto& w : equipment.weapons)
        if (w.visibleAfterLevel() == gameLevel) return &w;
    for (const auto& g : equipment.grenades)
        if (g.visibleAfterLevel() == gameLevel) return &g;
    for (const auto& m : equipment.meleeWeapons)
        if (m.visibleAfterLevel() == gameLevel) return &m;
    return nullptr;
}

}  // namespace Quellmarch
