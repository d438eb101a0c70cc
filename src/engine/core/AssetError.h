#pragma once
// One thing wrong with an authored asset: the file, the field (a member path
// such as "areas[2].enemies[0].zombie", empty for the whole file) and what.
// Every reader of authored JSON reports its faults as a list of these.

#include <string>
#include <vector>

namespace engine {

struct AssetError {
    std::string file;
    std::string field;
    std::string message;

    // "file: field: message", or "file: message" without a field.
    std::string Text() const;
};

// Every error to the engine log, one line each.
void LogAssetErrors(const std::vector<AssetError>& errors);

// The first error's text, or "" when there is none: for callers that take
// the error-string convention (`std::string* error`).
std::string FirstAssetError(const std::vector<AssetError>& errors);

}  // namespace engine
