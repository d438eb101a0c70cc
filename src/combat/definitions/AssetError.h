#pragma once
// One thing wrong with an authored asset: the file, the field (a member path
// such as "areas[2].enemies[0].zombie", empty for the whole file) and what.

#include <string>
#include <vector>

namespace Character_Controller {

struct AssetError {
    std::string file;
    std::string field;
    std::string message;

    // "file: field: message", or "file: message" without a field.
    std::string Text() const;
};

// Every error to the engine log, one line each.
void LogAssetErrors(const std::vector<AssetError>& errors);

}  // namespace Character_Controller
