/*
 * Turns failures in listing, reading and parsing into entries appended to the caller's list,
 * leaving earlier ones in place. ReadAsset fetches the text through here, and ParseAsset then
 * fills a temporary record and hands its report to ReportRead. ParseAsset judges success by
 * whether the list grew, so a fault that adds no entry would let the record through.
 */
#include "engine/core/AssetReader.h"

#include <algorithm>

#include "engine/core/FileRead.h"

namespace engine {

bool ReadAssetText(const std::filesystem::path& file, std::string& text, std::vector<AssetError>& errors) {
    FileRead r = ReadRegularFile(file.string());
    if (r.status == FileReadStatus::Missing) {
        errors.push_back({file.string(), "", "no such file"});
        return false;
    }
    if (r.status != FileReadStatus::Ok) {
        // Relies on r.error opening with the path and two more characters, cut here because the
        // entry already names the file.
        errors.push_back({file.string(), "", "cannot be read: " + r.error.substr(file.string().size() + 2)});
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
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return out;
}

bool RequiredFields::Requires(std::string_view field) const {
    return every_ || std::find(names_.begin(), names_.end(), field) != names_.end();
}

void ReportRead(const std::string& file, const json::ReadReport& report, const RequiredFields& required,
                std::vector<AssetError>& errors) {
    if (!report.parseError.empty()) {
        // The parser's own words ("not valid JSON", "not a JSON object") stand as they are.
        const std::string& what = report.parseError;
        // Searching back from position 0 is a prefix test. Any other text is wrapped, so "bad
        // token" becomes "not valid JSON (bad token)".
        const bool plain = what.rfind("not valid JSON", 0) == 0 || what.rfind("not a JSON object", 0) == 0;
        errors.push_back({file, "", plain ? what : "not valid JSON (" + what + ")"});
        return;
    }
    for (const auto& f : report.wrongType) errors.push_back({file, f, "wrong type or out of range"});
    // The report may list absent members that are optional; those pass silently and keep the
    // record's defaults.
    for (const auto& f : report.missing)
        if (required.Requires(f)) errors.push_back({file, f, "missing"});
}

}  // namespace engine
