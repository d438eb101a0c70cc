#pragma once
// The one way to call into code we do not own the failures of (components'
// hooks, listeners, delegates, templates, tasks): an exception it throws is
// logged with where it came from and the caller goes on. Nothing throws
// across the engine's callbacks.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Logs "<where>: <what>", or "<where>" alone when the exception carries no message.
void ReportGuardedFailure(std::string_view where, const char* what) noexcept;
}  // namespace detail

// Runs fn(); returns false when it threw. `where` names the call for the log,
// e.g. "Exception in Door.OnClick" or "City generator: post-placement step failed";
// it may be a callable returning the text, so hot paths build it only on failure.
template <class Where, class Fn>
bool GuardedCall(Where&& where, Fn&& fn) noexcept {
    auto report = [&](const char* what) noexcept {
        if constexpr (std::is_invocable_v<Where&>) {
            try {
                detail::ReportGuardedFailure(std::string(where()), what);
            } catch (...) {
                detail::ReportGuardedFailure("Exception in a callback", what);
            }
        } else {
            detail::ReportGuardedFailure(std::string_view(where), what);
        }
    };
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report(nullptr);
    }
    return false;
}

// The usual `where` for a component's hook: "Exception in <name>.<hook>".
std::string HookContext(std::string_view objectName, std::string_view hook);

}  // namespace engine
