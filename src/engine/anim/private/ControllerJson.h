#pragma once
// Private to the animation module: strict reading of the controller assets,
// stopping at the first fault with a message naming the file and the field.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/AssetError.h"
#include "engine/core/Json.h"

namespace engine::anim_detail {

std::string Field(const std::string& path, std::string_view key);
std::string Item(const std::string& path, size_t index);

class JsonReader {
public:
    explicit JsonReader(std::string file) : file_(std::move(file)) {}

    bool failed() const { return !errors_.empty(); }
    // "file: field: message" of the first fault, "" when none.
    std::string error() const { return FirstAssetError(errors_); }
    const std::vector<AssetError>& errors() const { return errors_; }
    // Keeps the first fault only; always false, to end the caller.
    bool Fail(const std::string& field, const std::string& message);

    bool RequireObject(const json::Value& value, const std::string& path);
    // Every member must be listed, except comments ("_..." members).
    bool OnlyMembers(const json::Value& object, const std::string& path, std::initializer_list<std::string_view> allowed);

    // Absent members leave out unchanged unless required.
    bool String(const json::Value& object, const std::string& path, const char* key, std::string& out, bool required);
    bool NonEmptyString(const json::Value& object, const std::string& path, const char* key, std::string& out,
                        bool required);
    bool Number(const json::Value& object, const std::string& path, const char* key, float& out, bool required);
    bool Integer(const json::Value& object, const std::string& path, const char* key, int& out, bool required);
    bool Bool(const json::Value& object, const std::string& path, const char* key, bool& out, bool required);
    // nullptr when absent (a fault only if required) or not an array (a fault).
    const json::Value* Array(const json::Value& object, const std::string& path, const char* key, bool required);

    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::vector<AssetError> errors_;
};

const json::Value* Member(const json::Value& object, const char* key);

// To *error when the caller asked for it, else to the log.
void Report(const std::string& message, std::string* error);

// Regular files only, within the size limit; why names the path and the fault.
bool ReadTextFile(const std::string& path, std::string& out, std::string& why);
// With the line and column of a syntax fault in the message.
std::optional<json::Value> ParseJson(std::string_view text, JsonReader& reader);

// The clip members shared by controller states and override clips: "length",
// "loop", "rootMotionSpeed", "events". Missing members keep clip's values;
// "length" must be present when lengthRequired.
bool ReadClipBody(JsonReader& reader, const json::Value& object, const std::string& path, AnimationClip& clip,
                  bool lengthRequired);

}  // namespace engine::anim_detail
