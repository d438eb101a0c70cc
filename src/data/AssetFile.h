#pragma once
// Strict reading of an authored JSON asset: every member of the record must be
// there with the right type, or the error names the file and the field.

#include <string>
#include <vector>

#include "engine/core/AssetReader.h"
#include "engine/core/Errors.h"

namespace Quellmarch {

class AssetFile {
public:
    // False with the first error's text in *error (file and field) when the
    // asset cannot be read or a member is absent or unusable.
    template <class T>
    static bool Read(const std::string& path, T& record, std::string* error) {
        std::vector<engine::AssetError> errors;
        if (engine::ReadAsset(path, record, errors, engine::RequiredFields::Every())) return true;
        return Fail(error, engine::FirstAssetError(errors));
    }

    static bool Fail(std::string* error, const std::string& message) { return engine::Fail(error, message); }
};

}  // namespace Quellmarch
