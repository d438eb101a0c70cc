#pragma once
// One analytics parameter value; it keeps the type the caller passed.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace services {

class AnalyticsValue {
public:
    using Storage = std::variant<bool, int, float, std::string>;
    enum class Kind { Bool, Int, Float, Text };

    AnalyticsValue(bool v) : value_(v) {}
    AnalyticsValue(int v) : value_(v) {}
    AnalyticsValue(float v) : value_(v) {}
    AnalyticsValue(double v) : value_(static_cast<float>(v)) {}  // the service takes single precision
    AnalyticsValue(const char* v) : value_(std::string(v ? v : "")) {}
    AnalyticsValue(std::string_view v) : value_(std::string(v)) {}
    AnalyticsValue(std::string v) : value_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    const Storage& value() const { return value_; }
    // "bool", "int", "float" or "string", as the event log writes it.
    const char* TypeName() const;

    bool operator==(const AnalyticsValue& o) const { return value_ == o.value_; }

private:
    Storage value_;
};

// Parameters of one event, in the order the event defines them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace services
