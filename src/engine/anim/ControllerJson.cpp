/*
 * Reads typed members out of JSON objects and records errors with the file and the path of the
 * field. Field and Item build those paths; the getters of JsonReader check presence, type and
 * range, and report through Fail. An optional member that is absent leaves the output untouched,
 * so callers store their defaults there beforehand. ReadClipBody puts these pieces together to
 * read a clip's length, loop flag, root motion speed and events.
 */
#include "ControllerJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/anim/AnimatorHash.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine::anim_detail {

// Field("layers[0]", "name") gives "layers[0].name". The root has an empty path, so there the key
// stands alone, without a leading dot.
std::string Field(const std::string& path, std::string_view key) {
    if (path.empty()) return std::string(key);
    std::string s = path;
    s += '.';
    s += key;
    return s;
}

std::string Item(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

bool JsonReader::Fail(const std::string& field, const std::string& message) {
    // The first failure is kept and later ones are dropped. The result is false in either case, so
    // that callers can write "return Fail(...)".
    if (errors_.empty()) errors_.push_back({file_, field, message});
    return false;
}

bool JsonReader::RequireObject(const json::Value& value, const std::string& path) {
    if (value.is_object()) return true;
    return Fail(path, "must be an object");
}

bool JsonReader::OnlyMembers(const json::Value& object, const std::string& path,
                             std::initializer_list<std::string_view> allowed) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(allowed.begin(), allowed.end(), std::string_view(key)) == allowed.end())
            return Fail(Field(path, key), "unknown member");
    }
    return true;
}

// The pointer leads into object and is good only while object lives unchanged.
const json::Value* Member(const json::Value& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool JsonReader::String(const json::Value& object, const std::string& path, const char* key, std::string& out,
                        bool required) {
    const json::Value* v = Member(object, key);
    if (!v) return required ? Fail(Field(path, key), "missing") : true;
    if (!v->is_string()) return Fail(Field(path, key), "must be a string");
    out = v->get<std::string>();
    return true;
}

bool JsonReader::NonEmptyString(const json::Value& object, const std::string& path, const char* key,
                                std::string& out, bool required) {
    // Works on a copy, so out keeps its default when the member turns out to be wrong. Emptiness
    // is tested only for a member that is present: an absent optional one passes even if the
    // default is empty.
    std::string s = out;
    if (!String(object, path, key, s, required)) return false;
    if (Member(object, key) && s.empty()) return Fail(Field(path, key), "must not be empty");
    out = std::move(s);
    return true;
}

bool JsonReader::Number(const json::Value& object, const std::string& path, const char* key, float& out,
                        bool required) {
    const json::Value* v = Member(object, key);
    if (!v) return required ? Fail(Field(path, key), "missing") : true;
    if (!v->is_number()) return Fail(Field(path, key), "must be a number");
    double d = v->get<double>();
    // The range is tested while the value is still a double: 1e39 is finite as a double but above
    // the largest float, about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return Fail(Field(path, key), "is out of range");
    out = static_cast<float>(d);
    return true;
}

bool JsonReader::Integer(const json::Value& object, const std::string& path, const char* key, int& out,
                         bool required) {
    const json::Value* v = Member(object, key);
    if (!v) return required ? Fail(Field(path, key), "missing") : true;
    // Large unsigned values need this branch of their own. Read as int64_t, 18446744073709551615
    // could come out as -1 and pass the range test further down.
    if (v->is_number_unsigned()) {
        uint64_t u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            return Fail(Field(path, key), "is out of range");
        out = static_cast<int>(u);
        return true;
    }
    // The stored type decides, not the value: 3.0 is parsed as a floating-point number and is
    // refused.
    if (!v->is_number_integer()) return Fail(Field(path, key), "must be a whole number");
    int64_t i = v->get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return Fail(Field(path, key), "is out of range");
    out = static_cast<int>(i);
    return true;
}

bool JsonReader::Bool(const json::Value& object, const std::string& path, const char* key, bool& out,
                      bool required) {
    const json::Value* v = Member(object, key);
    if (!v) return required ? Fail(Field(path, key), "missing") : true;
    if (!v->is_boolean()) return Fail(Field(path, key), "must be true or false");
    out = v->get<bool>();
    return true;
}

const json::Value* JsonReader::Array(const json::Value& object, const std::string& path, const char* key,
                                     bool required) {
    const json::Value* v = Member(object, key);
    // For an optional member nullptr can mean absent or of the wrong type. Only the second records
    // a failure, so the caller has to ask failed() to tell them apart.
    if (!v) {
        if (required) Fail(Field(path, key), "missing");
        return nullptr;
    }
    if (!v->is_array()) {
        Fail(Field(path, key), "must be an array");
        return nullptr;
    }
    return v;
}

void Report(const std::string& message, std::string* error) {
    if (error)
        *error = message;
    else
        Log::Error(message);
}

bool ReadTextFile(const std::string& path, std::string& out, std::string& why) {
    FileRead f = ReadRegularFile(path);
    if (f.status != FileReadStatus::Ok) {
        why = path + ": cannot be read";
        // Relies on f.error starting with the path and a two-character separator. These are cut
        // off because why already begins with the path.
        if (f.status == FileReadStatus::Error) why += ": " + f.error.substr(path.size() + 2);
        return false;
    }
    out = std::move(f.bytes);
    return true;
}

std::optional<json::Value> ParseJson(std::string_view text, JsonReader& reader) {
    std::string error;
    auto doc = json::Parse(text, &error);
    if (!doc) {
        std::string what = error;
        size_t bracket = what.find("] ");
        if (what.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) what = what.substr(bracket + 2);
        reader.Fail("", "not valid JSON (" + what + ")");
    }
    return doc;
}

bool ReadClipBody(JsonReader& r, const json::Value& o, const std::string& path, AnimationClip& clip,
                  bool lengthRequired) {
    if (!r.Number(o, path, "length", clip.length, lengthRequired)) return false;
    // This runs for an absent length as well, so a caller that passes lengthRequired as false must
    // have put a positive length into clip beforehand.
    if (!(clip.length > 0.0f)) return r.Fail(Field(path, "length"), "must be a number above 0");
    if (!r.Bool(o, path, "loop", clip.loop, false)) return false;
    if (!r.Number(o, path, "rootMotionSpeed", clip.rootMotionSpeed, false)) return false;
    const json::Value* events = r.Array(o, path, "events", false);
    // Without this test an "events" member of the wrong type would be taken for an absent one and
    // the clip accepted.
    if (r.failed()) return false;
    if (!events) return true;
    // A present array replaces the events the clip held, even when it is empty; an absent one has
    // returned above and leaves them.
    clip.events.clear();
    std::string eventsPath = Field(path, "events");
    for (size_t i = 0; i < events->size(); ++i) {
        const json::Value& e = (*events)[i];
        std::string p = Item(eventsPath, i);
        if (!r.RequireObject(e, p)) return false;
        if (!r.OnlyMembers(e, p, {"time", "function", "int", "float", "string"})) return false;
        AnimationClip::Event ev;
        if (!r.Number(e, p, "time", ev.time, true)) return false;
        if (ev.time < 0.0f || ev.time > 1.0f) return r.Fail(Field(p, "time"), "must be between 0 and 1");
        if (!r.NonEmptyString(e, p, "function", ev.functionName, true)) return false;
        ev.functionId = AnimatorHash(ev.functionName);
        // Counts the argument members that are present. An event with both "int" and "float"
        // reaches 2 and is refused below; one with neither keeps the default of ev.argument.
        int arguments = 0;
        if (Member(e, "int")) {
            if (!r.Integer(e, p, "int", ev.intParameter, true)) return false;
            ev.argument = AnimationEventArgument::Int;
            arguments++;
        }
        if (Member(e, "float")) {
            if (!r.Number(e, p, "float", ev.floatParameter, true)) return false;
            ev.argument = AnimationEventArgument::Float;
            arguments++;
        }
        if (Member(e, "string")) {
            if (!r.String(e, p, "string", ev.stringParameter, true)) return false;
            ev.argument = AnimationEventArgument::String;
            arguments++;
        }
        if (arguments > 1) return r.Fail(p, "an event takes at most one of \"int\", \"float\" and \"string\"");
        clip.events.push_back(std::move(ev));
    }
    // Events may be authored in any order. The stable sort keeps those of equal time as written:
    // times 0.5, 0.2, 0.5 end up as second, first, third.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.time < b.time; });
    return true;
}

}  // namespace engine::anim_detail
