#pragma once
// Device-level switches the game reads and sets: graphics quality levels,
// screen, vibration. One set per world; the desktop front end reads them.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    QualitySettings();

    const std::vector<std::string>& names() const { return names_; }
    int count() const { return static_cast<int>(names_.size()); }
    int GetQualityLevel() const { return level_; }
    // Out-of-range levels are clamped. applyExpensiveChanges is kept for the
    // renderer: a cheap change may leave costly resources as they are.
    void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    void IncreaseLevel(bool applyExpensiveChanges = false);
    void DecreaseLevel(bool applyExpensiveChanges = false);
    bool lastChangeExpensive() const { return lastExpensive_; }
    int changeCount() const { return changes_; }
    void SetNames(std::vector<std::string> names);

private:
    std::vector<std::string> names_;
    int level_;
    bool lastExpensive_ = true;
    int changes_ = 0;
};

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool neverSleep = false;  // the device must not dim or lock the screen
};

struct Handheld {
    int vibrations = 0;  // count of vibration requests, for the front end and tests
    void Vibrate() { vibrations++; }
};

}  // namespace engine
