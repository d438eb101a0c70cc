#pragma once
// What the generator places at each marker: per marker name a list of items,
// each a template with an optional selector rule (place it or not) and an
// optional transformation rule (an extra offset, rotation and scale). Rules
// get the marker, the layout and the generator's seeded random source.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/citygen/CityModel.h"
#include "engine/citygen/Marker.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {

class SelectorRule {
public:
    virtual ~SelectorRule() = default;
    virtual bool CanSelect(const Marker& marker, const CityModel& model, Random& random) = 0;
};

// In the marker's own frame, applied before the item's fixed offset.
struct RuleTransform {
    Vec3 offset{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
};

class TransformRule {
public:
    virtual ~TransformRule() = default;
    virtual RuleTransform GetTransform(const Marker& marker, const CityModel& model, Random& random) = 0;
};

enum class CityColliderKind { Ground, Building, Prop };

// A box in the placed object's own frame, reported in the city's geometry so
// colliders and the navigation mesh can be built from it.
struct ThemeCollider {
    CityColliderKind kind = CityColliderKind::Building;
    Vec3 center{0.0f};
    Vec3 halfExtents{0.5f};
};

struct ThemeItem {
    std::string name;          // the placed object's name when the template gives none
    Template tpl;              // none: an empty object named `name`
    float probability = 1.0f;  // drawn only when below 1
    Vec3 offset{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    std::shared_ptr<SelectorRule> selector;
    std::shared_ptr<TransformRule> transformRule;
    std::optional<ThemeCollider> collider;
    bool stopAfterPlaced = false;  // the marker's later items are skipped once this one is placed
};

class CityTheme {
public:
    ThemeItem& Add(std::string markerName, ThemeItem item);
    // Nullptr when the theme places nothing for the name.
    const std::vector<ThemeItem>* ItemsFor(std::string_view markerName) const;
    std::vector<ThemeItem>* ItemsFor(std::string_view markerName);
    bool empty() const { return items_.empty(); }
    void Clear() { items_.clear(); }

private:
    std::map<std::string, std::vector<ThemeItem>, std::less<>> items_;
};

}  // namespace engine
