/*
 * Finds and loads asset files, and turns whatever goes wrong into AssetError entries. Each
 * function appends to the caller's list and never clears it, so one list can gather the faults of
 * many files.
 */
#include "combat/definitions/AssetReader.h"

#include <algorithm>

#include "engine/core/FileRead.h"

namespace Character_Controller {

bool ReadAssetText(const std::filesystem::path& file, std::string& text, std::vector<AssetError>& errors) {
    engine::FileRead r = engine::ReadRegularFile(file.string());
    if (r.status != engine::FileReadStatus::Ok) {
        // Drops the path's length plus two characters from the front of the reader's text, as the
        // entry already holds the path.
        std::string why = r.status == engine::FileReadStatus::Missing ? "" : ": " + r.error.substr(file.string().size() + 2);
        errors.push_back({file.string(), "", "cannot be read" + why});
        return false;
    }
    text = std::move(r.bytes);
    return true;
}

std::vector<std::filesystem::path> ListAssetFiles(const std::filesystem::path& folder,
                                                  std::vector<AssetError>& errors) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back({folder.string(), "", "the folder is missing"});
        return out;
    }
    // Not only regular files: a directory or FIFO in an asset's place is an
    // error when it is read, not an asset quietly left out.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") out.push_back(entry.path());
    if (ec) errors.push_back({folder.string(), "", "cannot be listed: " + ec.message()});
    // Directory order is unspecified; sorting by name gives the same order on each run.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return out;
}

void ReportRead(const std::string& file, const engine::json::ReadReport& report,
                std::initializer_list<std::string_view> required, std::vector<AssetError>& errors) {
    // Text that does not parse has no fields worth judging, so this is the only entry it gets.
    if (!report.parseError.empty()) {
        errors.push_back({file, "", "not a valid asset: " + report.parseError});
        return;
    }
    for (const auto& f : report.wrongType) errors.push_back({file, f, "has the wrong type"});
    // Absent fields that the caller did not list as required go unreported.
    for (std::string_view r : required)
        if (std::find(report.missing.begin(), report.missing.end(), r) != report.missing.end())
            errors.push_back({file, std::string(r), "is missing"});
}

}  // namespace Character_Controller
