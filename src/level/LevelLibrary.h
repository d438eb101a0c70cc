#pragma once
// The authored days, assets/levels/*.json in file-name order (the order the
// player meets them). Days are counted by position, so a broken day is not
// skipped: when any day has an error, no day is kept.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AssetError.h"
#include "combat/definitions/CharacterLibrary.h"
#include "combat/definitions/TemplateCatalog.h"
#include "level/LevelScriptable.h"

namespace Quellmarch {

class LevelLibrary {
public:
    bool Load(const std::filesystem::path& assetDir, const Character_Controller::CharacterLibrary& characters,
              const Character_Controller::TemplateCatalog& catalog);

    const std::vector<LevelScriptable>& levels() const { return levels_; }
    const std::vector<std::string>& files() const { return files_; }
    const std::vector<engine::AssetError>& errors() const { return errors_; }

    // Checks of one day beyond its JSON form: every reference resolves and
    // the numbers make sense.
    static void Validate(const LevelScriptable& level, const std::string& file,
                         const Character_Controller::CharacterLibrary& characters,
                         const Character_Controller::TemplateCatalog& catalog,
                         std::vector<engine::AssetError>& errors);

private:
    std::vector<LevelScriptable> levels_;
    std::vector<std::string> files_;
    std::vector<engine::AssetError> errors_;
};

}  // namespace Quellmarch
