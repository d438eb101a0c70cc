#pragma once
// Lays the day's path through the generated city: the longest walk along
// straight roads from junction to junction, starting at the first junction
// the city emits. Then it adds "EnemiesSpawnPoint" markers on the roads
// beside the path's inner points and a "GamePath" marker (cell id 1000 + i)
// on every point, and raises dungeonBuilderCompleted. All of it happens
// inside the generator's markers-emitted notification, so the city places
// the objects for these markers afterwards in the same build.
//
// It sits on the generator's object and connects to the generator's
// markers-emitted signal there when it wakes; it hears nothing else.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/citygen/Marker.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "level/GamePath.h"
#include "level/LevelEvent.h"

namespace Quellmarch {

class GamePathBuilder final : public engine::Behaviour {
public:
    static constexpr int32_t kFirstPathCellId = 1000;

    bool creatPath = true;
    bool addEnemiesSpawnPoints = true;
    int32_t enemiesSpawnPointsDestination = 4;  // grid cells
    int32_t maxEnemiesSpawnPoints = 3;
    int32_t lastGamePathIndexWithEnemies = -1;  // negative: every inner point
    LevelEvent dungeonBuilderCompleted;

    void OnMarkersEmitted(engine::CityGenerator& generator, const engine::CityModel& model,
                          const std::shared_ptr<engine::MarkerList>& markers);

    // The path point at index; nullptr, with an error in the log, outside the path.
    const GamePath* GetPathNode(int32_t index) const;
    int32_t GetPathLength() const { return static_cast<int32_t>(finalPath_.size()); }

    // True when a and b lie on one grid line with nothing but straight road
    // pieces ("Road_S" as a cell's first marker) between them.
    bool IsStraightRoadBetween(const engine::Marker& a, const engine::Marker& b) const;
    // The node of a junction marker, that very marker; nullptr for none.
    GamePath* FindNode(const engine::Marker* junction) const;

    // Run-time state of the last build.
    engine::CityBuilder* cityBuilder() const { return cityBuilder_.Get(); }
    const std::shared_ptr<engine::MarkerList>& levelMarkers() const { return levelMarkers_; }
    const std::vector<engine::MarkerRef>& junctions() const { return junctions_; }
    const std::vector<std::shared_ptr<GamePath>>& pathNodes() const { return pathNodes_; }
    const std::vector<std::shared_ptr<GamePath>>& finalPath() const { return finalPath_; }

    ~GamePathBuilder() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct CellMarkers {
        int first = -1;      // first marker of the cell in the list
        int firstRoad = -1;  // first marker named "Road"
    };
    struct GridHash {
        size_t operator()(const engine::GridPos& g) const noexcept;
    };

    void ResetState();
    void BuildGamePath();

    engine::Connection markersEmitted_;
    void IndexMarkers();
    void IndexMarker(int index);
    const engine::Marker* FirstMarkerAt(const engine::GridPos& cell) const;
    const engine::MarkerRef* FirstRoadAt(const engine::GridPos& cell) const;
    std::vector<int> FindNeighbours(int junction) const;
    void SelectPath();
    void Explore(int node, std::vector<int>& walk, std::vector<char>& onWalk, std::vector<int>& best, int& bestEnd);
    void PlaceSpawnPoints();
    void TryPlaceSpawnPointInDirection(GamePath& node, int dx, int dz);
    bool TryPlaceSpawnPointAt(GamePath& node, const engine::GridPos& cell);
    void EmitPathMarkers();
    engine::MarkerRef Emit(const char* name, const engine::Marker& like, int32_t cellId, std::any attached);
    void Complete();

    engine::Handle<engine::CityBuilder> cityBuilder_;
    std::shared_ptr<engine::MarkerList> levelMarkers_;
    std::vector<engine::MarkerRef> junctions_;
    std::vector<std::shared_ptr<GamePath>> pathNodes_;
    std::vector<std::shared_ptr<GamePath>> finalPath_;

    std::vector<std::vector<int>> neighbours_;  // node indices, per node
    std::unordered_map<const engine::Marker*, int> nodeOf_;
    std::unordered_map<engine::GridPos, CellMarkers, GridHash> cells_;
};

}  // namespace Quellmarch
