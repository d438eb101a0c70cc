#pragma once
// The log lines written while it lives, for tests that check what was said.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace qmtest {

class LogCapture {
public:
    // Keeps every line, or only those of one level.
    explicit LogCapture(std::optional<engine::LogLevel> only = std::nullopt) {
        subscription_ = engine::Log::Subscribe([this, only](engine::LogLevel level, std::string_view text) {
            if (only && level != *only) return;
            lines.emplace_back(text);
            levels.push_back(level);
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A line exactly so.
    bool Has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // A line holding `part`.
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    // Lines holding `part`.
    int Count(std::string_view part) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
    }
    int Errors() const { return static_cast<int>(std::count(levels.begin(), levels.end(), engine::LogLevel::Error)); }
    std::string All() const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }

    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;

private:
    engine::Connection subscription_;
};

}  // namespace qmtest
