#include "level/LevelContent.h"

namespace Quellmarch {

bool LevelContent::Load(const std::filesystem::path& assetDir) {
    catalogErrors_.clear();
    bool ok = catalog.Load(assetDir / "templates.json", catalogErrors_);
    ok = characters.Load(assetDir, catalog) && ok;
    ok = levels.Load(assetDir, characters, catalog) && ok;
    return ok;
}

std::vector<Character_Controller::AssetError> LevelContent::errors() const {
    std::vector<Character_Controller::AssetError> all = catalogErrors_;
    all.insert(all.end(), characters.errors().begin(), characters.errors().end());
    all.insert(all.end(), levels.errors().begin(), levels.errors().end());
    return all;
}

}  // namespace Quellmarch
