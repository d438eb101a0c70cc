/*
 * Joins the parts of an asset fault into one line, used by both helpers so that logged and
 * returned texts match.
 */
#include "engine/core/AssetError.h"

#include "engine/core/Log.h"

namespace engine {

std::string AssetError::Text() const {
    return field.empty() ? file + ": " + message : file + ": " + field + ": " + message;
}

void LogAssetErrors(const std::vector<AssetError>& errors) {
    for (const auto& e : errors) Log::Error(e.Text());
}

std::string FirstAssetError(const std::vector<AssetError>& errors) {
    return errors.empty() ? std::string() : errors.front().Text();
}

}  // namespace engine
