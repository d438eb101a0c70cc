/*
 * Keeps the current quality level a valid index into the list of names, or 0 when the list is
 * empty. Stepping up or down goes through SetQualityLevel and so stops at the ends.
 */
#include "engine/core/Platform.h"

#include <algorithm>

namespace engine {

QualitySettings::QualitySettings()
    : names_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}, level_(2) {}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    // Without names the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (names_.empty()) return;
    level = std::clamp(level, 0, count() - 1);
    lastExpensive_ = applyExpensiveChanges;
    if (level != level_) changes_++;
    level_ = level;
}

void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) { SetQualityLevel(level_ + 1, applyExpensiveChanges); }
void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) { SetQualityLevel(level_ - 1, applyExpensiveChanges); }

void QualitySettings::SetNames(std::vector<std::string> names) {
    names_ = std::move(names);
    if (names_.empty()) {
        level_ = 0;
        return;
    }
    level_ = std::clamp(level_, 0, count() - 1);
}

}  // namespace engine
