#pragma once
// What a city build tells the components registered with its generator, in
// this order within one Build():
//   OnPreBuild        the previous level is gone, nothing new exists yet
//   OnLayoutBuilt     the grid is laid out, no markers yet
//   OnMarkersEmitted  every layout marker is in the list; a listener may emit
//                     more through the builder, and nothing is placed until
//                     all listeners have returned
//   (placement, then the generator's post-placement hooks: colliders, navigation)
//   OnBuildComplete   every object is placed and the hooks have run
// OnLevelDestroyed comes when a built level is removed.

#include <memory>

#include "engine/citygen/CityModel.h"
#include "engine/citygen/Marker.h"

namespace engine {

class CityGenerator;

class CityEventListener {
public:
    virtual ~CityEventListener() = default;
    virtual void OnPreBuild(CityGenerator& generator) {}
    virtual void OnLayoutBuilt(CityGenerator& generator, const CityModel& model) {}
    virtual void OnMarkersEmitted(CityGenerator& generator, const CityModel& model,
                                  const std::shared_ptr<MarkerList>& markers) {}
    virtual void OnBuildComplete(CityGenerator& generator) {}
    virtual void OnLevelDestroyed(CityGenerator& generator) {}
};

}  // namespace engine
