#pragma once
// Every template the authored data name, by name: pick-ups, placed objects
// (barrels, gas tanks), effects and impacts, the flying parts of bullets,
// wrecks and the lingering areas of grenades; and the bullets and grenades
// the player's equipment fires. Each builder makes a fresh object tree, so
// every copy owns its own records.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "combat/weapons/ArmoryAssets.h"
#include "engine/core/World.h"

namespace Quellmarch {
struct LevelContent;
}

namespace Quellmarch::Scenes {

class TemplateLibrary {
public:
    // Builders for everything content names. Content must have loaded.
    explicit TemplateLibrary(std::shared_ptr<const LevelContent> content);

    bool Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    // None for a name no builder serves.
    engine::Template Get(std::string_view name) const;
    std::vector<std::string> Names() const;

    // The bullet of a bullet look (an id of assets/projectiles), or none.
    engine::Template Bullet(std::string_view projectileId) const;
    // The flying copy of a grenade kind: body, collider and look; the thrower hands it the record.
    engine::Template GrenadeLaunch(std::string_view grenadeName) const;
    // An authored effect record with its templates resolved.
    Character_Controller::ArtilleryProjectileEffect Resolve(const Character_Controller::EffectRecordAsset& record) const;

    const LevelContent& content() const { return *content_; }
    std::shared_ptr<const LevelContent> sharedContent() const { return content_; }

private:
    void Add(std::string name, engine::Template build);

    std::shared_ptr<const LevelContent> content_;
    std::map<std::string, engine::Template, std::less<>> builders_;
    std::map<std::string, engine::Template, std::less<>> bullets_;
    std::map<std::string, engine::Template, std::less<>> grenades_;
};

}  // namespace Quellmarch::Scenes
