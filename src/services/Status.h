#pragma once
// Outcome of a service call: ok, or the reason it failed.

#include <string>
#include <utility>

namespace services {

struct Status {
    std::string error;  // empty when the call succeeded

    static Status Ok() { return {}; }
    static Status Fail(std::string why) { return Status{std::move(why)}; }
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

}  // namespace services
