#pragma once
// The default field mapping between records and JSON text.
//
// A record opts in with a member template that lists its public fields in
// declaration order:
//
//     template <class V> void Reflect(V& v) { v("name", name); v("level", level); }
//
// Writing: members in that order, no white space, letters outside ASCII kept
// as they are, and null for an empty std::optional (the way an absent string,
// record or array is stored).
// Reading: exact member name first, then one that matches ignoring letter
// case; unknown members are ignored; missing members keep the constructor's
// defaults; a number with a whole value fills an integer field (2375.0 reads
// as 2375); a member of the wrong type, a fraction for an integer or an
// integer outside the field's range counts as missing and is noted in the
// report. Parsing untrusted text never throws, takes time linear in its
// length, and refuses documents nested deeper than kMaxDepth arrays and
// objects (so nothing that walks a document recurses without bound).

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Value = nlohmann::ordered_json;

// Deepest nesting of arrays and objects a parsed document may have.
inline constexpr int kMaxDepth = 64;

// What a read found wrong, by member path ("playerSet.grenadeName").
struct ReadReport {
    std::vector<std::string> wrongType;  // present but unusable, default kept
    std::vector<std::string> missing;    // absent, default kept
    std::string parseError;              // the text was not JSON at all
    bool Clean() const { return wrongType.empty() && parseError.empty(); }
};

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

// Shortest text that reads back as the same float, so 0.1f is stored as 0.1.
double FloatForJson(float f);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
const Value* FindMember(const Value& object, std::string_view name);
std::string Join(const std::string& path, std::string_view name);

// FindMember for every field of a record: a large object is indexed once
// rather than scanned for each field.
class MemberLookup {
public:
    explicit MemberLookup(const Value& object);
    ~MemberLookup();
    const Value* Find(std::string_view name);

private:
    static constexpr std::size_t kScanLimit = 16;
    struct Index;
    const Value* object_;
    std::unique_ptr<Index> index_;
};

template <class T>
Value ToValue(const T& v);

struct Writer {
    Value* out;
    template <class F>
    void operator()(const char* name, const F& field) {
        (*out)[name] = ToValue(field);
    }
};

template <class T>
bool Read(const Value& j, T& out, ReadReport* report, const std::string& path);

struct Reader {
    MemberLookup in;
    ReadReport* report;
    const std::string* path;
    template <class F>
    void operator()(const char* name, F& field) {
        std::string sub = Join(*path, name);
        const Value* member = in.Find(name);
        if (!member) {
            if (report) report->missing.push_back(sub);
            return;
        }
        F tmp = field;
        if (Read(*member, tmp, report, sub)) {
            field = std::move(tmp);
        } else if (report) {
            report->wrongType.push_back(sub);
        }
    }
};

template <class T>
Value ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return Value(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<int64_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(FloatForJson(v));
    } else if constexpr (std::is_same_v<T, double>) {
        return Value(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value(v);
    } else if constexpr (IsOptional<T>::value) {
        return v.has_value() ? ToValue(*v) : Value(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Value a = Value::array();
        for (const auto& e : v) a.push_back(ToValue(e));
        return a;
    } else if constexpr (IsStringMap<T>::value) {
        Value o = Value::object();
        for (const auto& [k, e] : v) o[k] = ToValue(e);
        return o;
    } else {
        Value o = Value::object();
        Writer w{&o};
        const_cast<T&>(v).Reflect(w);
        return o;
    }
}

template <class T>
bool Read(const Value& j, T& out, ReadReport* report, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U u{};
        if (!Read(j, u, report, path)) return false;
        out = static_cast<T>(u);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer()) {
            int64_t i = j.get<int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return false;
            } else {
                if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return false;
            }
            out = static_cast<T>(i);
            return true;
        }
        if (j.is_number_float()) {
            // Writers that keep every number as a double store 2375 as 2375.0.
            const double d = j.get<double>();
            const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);  // exactly one past the top
            const double lo = std::is_signed_v<T> ? -hi : 0.0;
            if (!(d == std::trunc(d)) || d < lo || d >= hi) return false;
            out = static_cast<T>(d);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max()) return false;
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!Read(j, inner, report, path)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T result;
        result.reserve(j.size());
        size_t i = 0;
        for (const auto& e : j) {
            typename T::value_type item{};
            std::string sub = path + "[" + std::to_string(i++) + "]";
            if (!Read(e, item, report, sub) && report) report->wrongType.push_back(sub);
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) return false;
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type item{};
            std::string sub = Join(path, it.key());
            if (!Read(it.value(), item, report, sub) && report) report->wrongType.push_back(sub);
            result[it.key()] = std::move(item);
        }
        out = std::move(result);
        return true;
    } else {
        if (!j.is_object()) return false;
        Reader r{MemberLookup(j), report, &path};
        out.Reflect(r);
        return true;
    }
}

}  // namespace detail

// Shortest text that reads back as the same float, so 0.1f is stored as 0.1.
inline double FloatForJson(float f) { return detail::FloatForJson(f); }

// Parses text without throwing; nullopt (and why in error) when it is not
// valid JSON or nests deeper than kMaxDepth.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);
// Compact text with letters outside ASCII unescaped.
std::string Dump(const Value& value);

template <class T>
Value ToValue(const T& record) {
    return detail::ToValue(record);
}

template <class T>
std::string ToJson(const T& record) {
    return Dump(detail::ToValue(record));
}

// Reads a parsed value into record (which keeps its defaults where the value
// says nothing). False when the value is not of the record's kind.
template <class T>
bool FromValue(const Value& value, T& record, ReadReport* report = nullptr, const std::string& path = "") {
    return detail::Read(value, record, report, path);
}

// Reads text into record. False when the text is not JSON, is the literal
// null, or is not of the record's kind; the record is then left unchanged.
template <class T>
bool FromJson(std::string_view text, T& record, ReadReport* report = nullptr) {
    std::string error;
    auto parsed = Parse(text, &error);
    if (!parsed) {
        if (report) report->parseError = error.empty() ? "not valid JSON" : error;
        return false;
    }
    if (parsed->is_null()) return false;
    T tmp = record;
    if (!detail::Read(*parsed, tmp, report, "")) return false;
    record = std::move(tmp);
    return true;
}

}  // namespace engine::json
