#pragma once
// The city generator: the one component a level finds to build or remove its
// city. It needs a CityConfig and a CityBuilder on the same object.
//
// Build(), all within the call:
//   1. removes the level built before (OnLevelDestroyed), then OnPreBuild;
//   2. seeds its random source with the configuration's seed, lays out the
//      grid (OnLayoutBuilt) and emits the layout's markers;
//   3. OnMarkersEmitted: listeners may emit further markers;
//   4. places the theme's items at every marker in list order, including the
//      listeners' markers: each placed object carries its marker's cell id as
//      userData and is listed in cellObjects(); boxes the theme gives go to
//      geometry();
//   5. runs postPlacement in order (colliders, navigation mesh);
//   6. OnBuildComplete.
// The same seed and configuration give the same markers and placements.

#include <functional>
#include <memory>
#include <vector>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityEventListener.h"
#include "engine/citygen/CityGeometry.h"
#include "engine/citygen/CityTheme.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace engine {

class CityGenerator final : public Behaviour {
public:
    CityTheme theme;
    // Run after placement and before OnBuildComplete, in order: where the
    // physics colliders and the navigation mesh of the city are built from
    // geometry() and cellObjects().
    std::vector<std::function<void(CityGenerator&)>> postPlacement;

    // False when the object lacks its configuration or builder, or when a
    // build is already running (a listener asking for another).
    bool Build();
    void DestroyLevel();

    // The listener must implement CityEventListener. Registering twice is harmless.
    void AddEventListener(Behaviour* listener);
    void RemoveEventListener(Behaviour* listener);

    bool isBuilt() const { return built_; }
    bool isBuilding() const { return building_; }

    CityConfig* config() const;
    CityBuilder* builder() const;
    const CityModel* model() const;
    // The current build's markers; empty before a build.
    const MarkerList& markers() const;
    // The placed objects of the current build that still exist.
    std::vector<GameObject*> cellObjects() const;
    const CityGeometry& geometry() const { return geometry_; }
    // The build's seeded source, as the theme's rules get it.
    Random& random() { return random_; }
    // Parent of every placed object; none when nothing is built.
    GameObject* levelRoot() const { return levelRoot_.Get(); }

protected:
    void OnDestroy() override;

private:
    template <class Fn>
    void Notify(const char* what, Fn&& fn);
    void PlaceAll(CityBuilder& builder);
    void PlaceItem(const Marker& marker, const ThemeItem& item, const CityModel& model);

    std::vector<Handle<Behaviour>> listeners_;
    std::vector<Handle<GameObject>> cellObjects_;
    CityGeometry geometry_;
    Handle<GameObject> levelRoot_;
    Random random_;
    bool built_ = false;
    bool building_ = false;
};

}  // namespace engine
