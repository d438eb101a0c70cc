/*
 * Logs one error line for a failed listener, adding the reason only when what is non-null.
 */
#include "engine/ui/UiEvent.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void ReportListenerFailure(std::string_view method, const char* what) {
    std::string line = "Exception in listener " + std::string(method);
    if (what) line += std::string(": ") + what;
    Log::Error(line);
}

}  // namespace engine::detail
