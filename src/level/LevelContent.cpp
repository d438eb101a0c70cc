#include "level/LevelContent.h"

namespace Quellmarch {

bool LevelContent::Load(const std::filesystem::path& assetDir) {
    fileErrors_.clear();
    bool ok = catalog.Load(assetDir / "templates.json", fileErrors_);
    ok = palette.Load(assetDir / "materials.json", fileErrors_) && ok;
    ok = characters.Load(assetDir, catalog, palette) && ok;
    ok = levels.Load(assetDir, characters, catalog) && ok;
    return ok;
}

std::vector<engine::AssetError> LevelContent::errors() const {
    std::vector<engine::AssetError> all = fileErrors_;
    all.insert(all.end(), characters.errors().begin(), characters.errors().end());
    all.insert(all.end(), levels.errors().begin(), levels.errors().end());
    return all;
}

}  // namespace Quellmarch
