/*
 * Builds the readable line for an asset error and sends lists of them to the log in order.
 */
#include "combat/definitions/AssetError.h"

#include "engine/core/Log.h"

namespace Character_Controller {

std::string AssetError::Text() const {
    return field.empty() ? file + ": " + message : file + ": " + field + ": " + message;
}

void LogAssetErrors(const std::vector<AssetError>& errors) {
    for (const auto& e : errors) engine::Log::Error(e.Text());
}

}  // namespace Character_Controller
