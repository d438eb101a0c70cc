#include "engine/core/Json.h"

#include <charconv>
#include <cstdlib>

namespace engine::json {

namespace detail {

double FloatForJson(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

const Value* FindMember(const Value& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    auto exact = object.find(std::string(name));
    if (exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualsIgnoreCase(it.key(), name)) return &it.value();
    }
    return nullptr;
}

std::string Join(const std::string& path, std::string_view name) {
    if (path.empty()) return std::string(name);
    std::string s = path;
    s += '.';
    s += name;
    return s;
}

}  // namespace detail

std::optional<Value> Parse(std::string_view text, std::string* error) {
    Value v = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return v;
}

std::string Dump(const Value& value) {
    return value.dump(-1, ' ', /*ensure_ascii=*/false, Value::error_handler_t::replace);
}

}  // namespace engine::json
