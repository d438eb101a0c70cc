#include "engine/core/Json.h"

#include <charconv>
#include <cstdlib>
#include <unordered_map>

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

namespace {
std::string Folded(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
}  // namespace

struct MemberLookup::Index {
    std::unordered_map<std::string_view, const Value*> exact;
    std::unordered_map<std::string, const Value*> folded;  // first member of each spelling
};

MemberLookup::MemberLookup(const Value& object) : object_(&object) {}
MemberLookup::~MemberLookup() = default;

const Value* MemberLookup::Find(std::string_view name) {
    if (!object_->is_object()) return nullptr;
    // A record's own few members are quicker to scan than to index.
    if (object_->size() <= kScanLimit) return FindMember(*object_, name);
    if (!index_) {
        index_ = std::make_unique<Index>();
        index_->exact.reserve(object_->size());
        for (auto it = object_->begin(); it != object_->end(); ++it) {
            index_->exact.emplace(it.key(), &it.value());
            index_->folded.emplace(Folded(it.key()), &it.value());
        }
    }
    if (auto e = index_->exact.find(name); e != index_->exact.end()) return e->second;
    if (auto f = index_->folded.find(Folded(name)); f != index_->folded.end()) return f->second;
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

namespace {

// Builds the document in one pass. The library's own builder looks every new
// member up in its object first (a scan of the object in insertion order), so
// many keys took quadratic time; here each open object keeps a hash of its
// keys instead. Nesting is counted before anything recurses into it.
class Builder {
public:
    using Object = Value::object_t;
    using Members = Object::Container;

    explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Put(Value(nullptr)); }
    bool boolean(bool b) { return Put(Value(b)); }
    bool number_integer(Value::number_integer_t i) { return Put(Value(i)); }
    bool number_unsigned(Value::number_unsigned_t u) { return Put(Value(u)); }
    bool number_float(Value::number_float_t d, const std::string&) { return Put(Value(d)); }
    bool string(std::string& s) { return Put(Value(std::move(s))); }
    bool binary(Value::binary_t&) { return false; }  // not in JSON text

    bool start_object(std::size_t) { return Open(Value::object()); }
    bool start_array(std::size_t) { return Open(Value::array()); }
    bool key(std::string& k) {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (!error_.empty()) return false;
        // Without the library's "[json.exception.parse_error.101] " prefix.
        error_ = e.what();
        size_t bracket = error_.find("] ");
        if (error_.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) error_.erase(0, bracket + 2);
        return false;
    }

    Value& root() { return root_; }
    const std::string& error() const { return error_; }

private:
    struct Frame {
        Value* value;
        std::string key;                                  // the member being read, in an object
        std::unordered_map<std::string, std::size_t> at;  // member positions, in an object
    };

    // Places v where the text is: the root, the end of an array, or the
    // pending member of an object (a repeated key keeps its first place and
    // takes the last value, as the library does). Returns where it landed.
    Value* Place(Value v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& top = open_.back();
        if (top.value->is_array()) {
            top.value->get_ref<Value::array_t&>().push_back(std::move(v));
            return &top.value->get_ref<Value::array_t&>().back();
        }
        Members& members = top.value->get_ref<Object&>();
        auto [slot, fresh] = top.at.emplace(top.key, members.size());
        if (!fresh) {
            members[slot->second].second = std::move(v);
            return &members[slot->second].second;
        }
        members.emplace_back(std::move(top.key), std::move(v));
        return &members.back().second;
    }

    bool Put(Value v) {
        Place(std::move(v));
        return true;
    }

    bool Open(Value container) {
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        // The parent does not grow while this child is open, so the pointer holds.
        open_.push_back({Place(std::move(container)), {}, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    int maxDepth_;
    Value root_;
    std::vector<Frame> open_;
    std::string error_;
};

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string* error) {
    Builder builder(kMaxDepth);
    bool ok = Value::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                               /*strict=*/true);
    if (!ok) {
        if (error) *error = builder.error().empty() ? "not valid JSON" : builder.error();
        return std::nullopt;
    }
    return std::move(builder.root());
}

std::string Dump(const Value& value) {
    return value.dump(-1, ' ', /*ensure_ascii=*/false, Value::error_handler_t::replace);
}

}  // namespace engine::json
