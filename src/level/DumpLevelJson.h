#pragma once
// A day's city as one JSON document, for designers checking their days:
// the markers in emission order (name, grid position, world position, cell
// id), then the path (per point: its junction's grid position, its path
// marker's cell id and its spawn point markers). The same day always gives
// the same text.

#include <filesystem>
#include <string>
#include <vector>

#include "level/LevelScriptable.h"

namespace Quellmarch {

// dayNumber counts from 1. Empty text, with the reason in error, when there
// is no such day.
std::string DumpLevelJson(int dayNumber, const std::vector<LevelScriptable>& levels, std::string* error = nullptr);
// Loads the days from an asset folder first; empty text when they do not load.
std::string DumpLevelJson(int dayNumber, const std::filesystem::path& assetDir, std::string* error = nullptr);

}  // namespace Quellmarch
