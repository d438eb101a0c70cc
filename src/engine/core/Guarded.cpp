#include "engine/core/Guarded.h"

#include "engine/core/Log.h"

namespace engine {

void detail::ReportGuardedFailure(std::string_view where, const char* what) noexcept {
    try {
        std::string line(where);
        if (what) line += std::string(": ") + what;
        Log::Error(line);
    } catch (...) {
        // Out of memory while reporting: nothing better to do than go on.
    }
}

std::string HookContext(std::string_view objectName, std::string_view hook) {
    std::string s = "Exception in ";
    s += objectName;
    s += '.';
    s += hook;
    return s;
}

}  // namespace engine
