#pragma once
// The city generator: the one component a level finds to build or remove its
// city. It needs a CityConfig and a CityBuilder on the same object.
//
// Build(), all within the call:
//   1. removes the level built before (levelDestroyed), then preBuild;
//   2. seeds its random source with the configuration's seed, lays out the
//      grid (layoutBuilt) and emits the layout's markers;
//   3. markersEmitted: listeners may emit further markers through the
//      builder, and nothing is placed until all of them have returned;
//   4. places the theme's items at every marker in list order, including the
//      listeners' markers: each placed object carries its marker's cell id as
//      userData and is listed in cellObjects(); boxes the theme gives go to
//      geometry();
//   5. runs postPlacement in order (colliders, navigation mesh);
//   6. buildComplete.
// Listeners connect to the signals below and keep the Connection; a listener
// that throws is logged and the build goes on.
// The same seed and configuration give the same markers and placements.

#include <functional>
#include <memory>
#include <vector>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGeometry.h"
#include "engine/citygen/CityModel.h"
#include "engine/citygen/CityTheme.h"
#include "engine/citygen/Marker.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Signal.h"

namespace engine {

class CityGenerator final : public Behaviour {
public:
    CityTheme theme;
    // The previous level is gone, nothing new exists yet.
    Signal<CityGenerator&> preBuild{"City generator: pre-build listener failed"};
    // The grid is laid out, no markers yet.
    Signal<CityGenerator&, const CityModel&> layoutBuilt{"City generator: layout-built listener failed"};
    // Every layout marker is in the list.
    Signal<CityGenerator&, const CityModel&, const std::shared_ptr<MarkerList>&> markersEmitted{
        "City generator: markers-emitted listener failed"};
    // Every object is placed and the post-placement steps have run.
    Signal<CityGenerator&> buildComplete{"City generator: build-complete listener failed"};
    // A built level was removed.
    Signal<CityGenerator&> levelDestroyed{"City generator: level-destroyed listener failed"};

    // Run after placement and before buildComplete, in order: where the
    // physics colliders and the navigation mesh of the city are built from
    // geometry() and cellObjects().
    std::vector<std::function<void(CityGenerator&)>> postPlacement;

    // False when the object lacks its configuration or builder, or when a
    // build is already running (a listener asking for another).
    bool Build();
    void DestroyLevel();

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
    void PlaceAll(CityBuilder& builder);
    void PlaceItem(const Marker& marker, const ThemeItem& item, const CityModel& model);

    std::vector<Handle<GameObject>> cellObjects_;
    CityGeometry geometry_;
    Handle<GameObject> levelRoot_;
    Random random_;
    bool built_ = false;
    bool building_ = false;
};

}  // namespace engine
