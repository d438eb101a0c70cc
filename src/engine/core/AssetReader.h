#pragma once
// Reads authored JSON assets into records with the engine's default field
// mapping, turning everything the mapping noticed into errors that name the
// file and the field.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetError.h"
#include "engine/core/Json.h"

namespace engine {

// The whole file as text; false (with an error) when it cannot be read.
bool ReadAssetText(const std::filesystem::path& file, std::string& text, std::vector<AssetError>& errors);

// The JSON files of a folder, sorted by file name; an error when the folder is missing.
std::vector<std::filesystem::path> ListAssetFiles(const std::filesystem::path& folder, std::vector<AssetError>& errors);

// Which members an asset must hold: those named, or every member of the record.
class RequiredFields {
public:
    RequiredFields(std::initializer_list<std::string_view> names = {}) : names_(names.begin(), names.end()) {}
    static RequiredFields Every() {
        RequiredFields r;
        r.every_ = true;
        return r;
    }
    bool Requires(std::string_view field) const;

private:
    std::vector<std::string_view> names_;
    bool every_ = false;
};

// Turns a read's report into errors: text that is not JSON, members of the
// wrong type, and the required members that are absent.
void ReportRead(const std::string& file, const json::ReadReport& report, const RequiredFields& required,
                std::vector<AssetError>& errors);

// Reads asset text into record; `file` names it in the errors. False, with
// errors, when the text cannot be parsed, is not an object, or has members of
// the wrong type or a required member missing; record is then unchanged.
template <class T>
bool ParseAsset(std::string_view text, const std::string& file, T& record, std::vector<AssetError>& errors,
                const RequiredFields& required = {}) {
    const size_t before = errors.size();
    json::ReadReport report;
    T tmp{};
    if (!json::FromJson(text, tmp, &report)) {
        if (report.parseError.empty()) report.parseError = "not a JSON object";
    }
    ReportRead(file, report, required, errors);
    if (errors.size() != before) return false;
    record = std::move(tmp);
    return true;
}

// Reads one asset file into record, as ParseAsset does; false too when the
// file cannot be read.
template <class T>
bool ReadAsset(const std::filesystem::path& file, T& record, std::vector<AssetError>& errors,
               const RequiredFields& required = {}) {
    std::string text;
    if (!ReadAssetText(file, text, errors)) return false;
    return ParseAsset(text, file.string(), record, errors, required);
}

}  // namespace engine
