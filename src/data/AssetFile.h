#pragma once
// Strict reading of an authored JSON asset: every member of the record must be
// there with the right type, or the error names the file and the field.

#include <string>

#include "engine/core/Json.h"
#include "services/Files.h"

namespace Quellmarch {

class AssetFile {
public:
    template <class T>
    static bool Read(const std::string& path, T& record, std::string* error) {
        std::string text;
        if (!ReadText(path, text, error)) return false;
        auto parsed = engine::json::Parse(text);
        if (!parsed) return Fail(error, path + ": not valid JSON");
        if (!parsed->is_object()) return Fail(error, path + ": not a JSON object");
        engine::json::ReadReport report;
        T tmp{};
        engine::json::FromValue(*parsed, tmp, &report);
        if (!report.wrongType.empty())
            return Fail(error, path + ": " + report.wrongType.front() + ": wrong type or out of range");
        if (!report.missing.empty()) return Fail(error, path + ": " + report.missing.front() + ": missing");
        record = std::move(tmp);
        return true;
    }

    static bool Fail(std::string* error, const std::string& message) {
        if (error) *error = message;
        return false;
    }

private:
    static bool ReadText(const std::string& path, std::string& text, std::string* error) {
        services::ReadResult r = services::ReadFile(path);
        if (r.status == services::ReadStatus::Missing) return Fail(error, path + ": no such file");
        if (r.status == services::ReadStatus::Error) return Fail(error, path + ": cannot be read: " + r.error);
        text = std::move(r.bytes);
        return true;
    }
};

}  // namespace Quellmarch
