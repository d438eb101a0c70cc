/*
 * Turns the road junctions of a freshly generated city into the day's path. When the generator
 * emits its markers, the builder indexes them by grid cell, makes a node for each junction and
 * links those joined by straight road. A depth-first search from the first junction then picks the
 * longest walk, and spawn point and path markers are emitted along it. Junctions, nodes and
 * neighbour lists share one numbering, so an index into one is valid in the others. A new marker
 * list discards the earlier result.
 */
#include "level/GamePathBuilder.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/citygen/CityGenerator.h"
#include "engine/core/Log.h"

namespace Quellmarch {

namespace {
constexpr std::string_view kGamePath = "GamePath";
constexpr std::string_view kEnemiesSpawnPoint = "EnemiesSpawnPoint";

bool IsJunction(std::string_view name) {
    return name == engine::city::kRoadX || name == engine::city::kRoadT || name == engine::city::kRoadCorner;
}
}  // namespace

// The casts to unsigned give negative coordinates a defined value. Multiplying between coordinates
// makes their order count, and the last shift folds high bits into the low ones, which a hash
// table may rely on alone.
size_t GamePathBuilder::GridHash::operator()(const engine::GridPos& g) const noexcept {
    uint64_t h = static_cast<uint32_t>(g.x);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(g.y);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(g.z);
    return static_cast<size_t>(h ^ (h >> 29));
}

void GamePathBuilder::Awake() {
    auto* generator = GetComponent<engine::CityGenerator>();
    if (!generator) return;
    markersEmitted_ = generator->markersEmitted.Connect([this](engine::CityGenerator& g, const engine::CityModel& model,
                                                               const std::shared_ptr<engine::MarkerList>& list) {
        // A signal that arrives while this component is being destroyed is ignored.
        if (!destroying()) OnMarkersEmitted(g, model, list);
    });
}

void GamePathBuilder::OnDestroy() { markersEmitted_.Disconnect(); }

// Resets first, so building the city again does not add to the old path. With creatPath off,
// nothing is built and the completion signal does not fire.
void GamePathBuilder::OnMarkersEmitted(engine::CityGenerator& generator, const engine::CityModel& model,
                                       const std::shared_ptr<engine::MarkerList>& markers) {
    ResetState();
    cityBuilder_.Reset(GetComponent<engine::CityBuilder>());
    levelMarkers_ = markers;
    if (creatPath) BuildGamePath();
}

// The node belongs to this builder, so the pointer is good only until the next reset. An index out
// of range is logged and gives null.
const GamePath* GamePathBuilder::GetPathNode(int32_t index) const {
    if (index < 0 || index >= GetPathLength()) {
        engine::Log::Error("Game path: point " + std::to_string(index) + " asked of a path of " +
                           std::to_string(GetPathLength()) + " points");
        return nullptr;
    }
    return finalPath_[static_cast<size_t>(index)].get();
}

// Nodes are found by the marker's address, not its cell. The addresses stay valid because
// junctions_ holds the markers for as long as nodeOf_ holds the keys.
GamePath* GamePathBuilder::FindNode(const engine::Marker* junction) const {
    auto it = nodeOf_.find(junction);
    return it == nodeOf_.end() ? nullptr : pathNodes_[static_cast<size_t>(it->second)].get();
}

GamePathBuilder::~GamePathBuilder() { ResetState(); }

void GamePathBuilder::ResetState() {
    // Has to come before pathNodes_ is cleared, while the nodes can still be reached.
    for (const auto& node : pathNodes_) node->gamePaths.clear();
    cityBuilder_.Reset();
    levelMarkers_.reset();
    junctions_.clear();
    pathNodes_.clear();
    finalPath_.clear();
    neighbours_.clear();
    nodeOf_.clear();
    cells_.clear();
}

void GamePathBuilder::BuildGamePath() {
    // A null list is treated as a city without markers and ends in the no-junction branch below.
    if (!levelMarkers_) levelMarkers_ = std::make_shared<engine::MarkerList>();
    // The neighbour search looks up cells in this index, so it has to be filled first.
    IndexMarkers();
    for (const auto& m : *levelMarkers_)
        if (IsJunction(m->name)) junctions_.push_back(m);
    if (junctions_.empty()) {
        // Completion is signalled on the failing branches too, so listeners are not left waiting;
        // they have to cope with a path of length 0.
        engine::Log::Error("Game path: the city has no road junction, so the day has no path");
        Complete();
        return;
    }
    pathNodes_.reserve(junctions_.size());
    for (size_t i = 0; i < junctions_.size(); ++i) {
        auto node = std::make_shared<GamePath>();
        node->marker = junctions_[i];
        // Node i stands for junction i. Node 0, the first junction in the marker list, is where
        // the path starts.
        nodeOf_[junctions_[i].get()] = static_cast<int>(i);
        pathNodes_.push_back(std::move(node));
    }
    neighbours_.resize(pathNodes_.size());
    for (size_t i = 0; i < pathNodes_.size(); ++i) {
        neighbours_[i] = FindNeighbours(static_cast<int>(i));
        for (int j : neighbours_[i]) pathNodes_[i]->nearestNeighbors.push_back(junctions_[static_cast<size_t>(j)]);
    }
    if (neighbours_[0].empty()) {
        engine::Log::Error("Game path: the start junction has no neighbour, so the day has no path");
        Complete();
        return;
    }
    // Only logged: the path is still chosen, but Emit returns null, so its points have no path
    // marker and no spawn points.
    if (!cityBuilder_)
        engine::Log::Error("Game path: no city builder beside " + gameObject()->name() +
                           ", so the path gets no markers");
    // Fills finalPath_, which both steps after it walk.
    SelectPath();
    if (addEnemiesSpawnPoints) PlaceSpawnPoints();
    EmitPathMarkers();
    Complete();
}

void GamePathBuilder::Complete() { dungeonBuilderCompleted.Invoke(); }

void GamePathBuilder::IndexMarkers() {
    cells_.reserve(levelMarkers_->size());
    for (size_t i = 0; i < levelMarkers_->size(); ++i) IndexMarker(static_cast<int>(i));
}

void GamePathBuilder::IndexMarker(int index) {
    const engine::Marker& m = *(*levelMarkers_)[static_cast<size_t>(index)];
    CellMarkers& c = cells_[m.gridPosition];
    // Only the first marker of a cell and its first road marker are kept. Spawn and path markers
    // added later in the same cell leave both as they are, so road checks give the same answer
    // during the whole build.
    if (c.first < 0) c.first = index;
    if (c.firstRoad < 0 && m.name == engine::city::kRoad) c.firstRoad = index;
}

const engine::Marker* GamePathBuilder::FirstMarkerAt(const engine::GridPos& cell) const {
    auto it = cells_.find(cell);
    if (it == cells_.end() || it->second.first < 0) return nullptr;
    return (*levelMarkers_)[static_cast<size_t>(it->second.first)].get();
}

const engine::MarkerRef* GamePathBuilder::FirstRoadAt(const engine::GridPos& cell) const {
    auto it = cells_.find(cell);
    if (it == cells_.end() || it->second.firstRoad < 0) return nullptr;
    return &(*levelMarkers_)[static_cast<size_t>(it->second.firstRoad)];
}

// Walks the grid line from a to b and fails at the first cell whose first marker is not straight
// road, or that has no marker. From x 0 to x 4, cells 1 to 3 are tested; a junction at 2 blocks
// the walk, so only the next junction along a road counts as a neighbour. The two end cells pass
// untested.
bool GamePathBuilder::IsStraightRoadBetween(const engine::Marker& a, const engine::Marker& b) const {
    const engine::GridPos ga = a.gridPosition, gb = b.gridPosition;
    auto passable = [&](const engine::GridPos& cell) {
        if (cell == ga || cell == gb) return true;
        const engine::Marker* first = FirstMarkerAt(cell);
        return first && first->name == engine::city::kRoadS;
    };
    if (ga.x == gb.x) {
        const int step = gb.z >= ga.z ? 1 : -1;
        for (int z = ga.z;; z += step) {
            if (!passable(engine::GridPos(ga.x, ga.y, z))) return false;
            if (z == gb.z) return true;
        }
    }
    if (ga.z == gb.z) {
        const int step = gb.x >= ga.x ? 1 : -1;
        for (int x = ga.x;; x += step) {
            if (!passable(engine::GridPos(x, ga.y, ga.z))) return false;
            if (x == gb.x) return true;
        }
    }
    // Two cells that share neither x nor z are never joined; roads do not bend between neighbours.
    return false;
}

std::vector<int> GamePathBuilder::FindNeighbours(int junction) const {
    std::vector<int> out;
    const engine::Marker& m = *junctions_[static_cast<size_t>(junction)];
    for (size_t j = 0; j < junctions_.size(); ++j) {
        if (static_cast<int>(j) == junction) continue;
        const engine::Marker& other = *junctions_[j];
        // Off both grid lines can never be joined; skip the walk.
        if (other.gridPosition.x != m.gridPosition.x && other.gridPosition.z != m.gridPosition.z) continue;
        // Pushed in rising junction order. The search tries neighbours in this order, and that
        // decides between equally long walks with the same end.
        if (IsStraightRoadBetween(m, other)) out.push_back(static_cast<int>(j));
    }
    return out;
}

// Every walk from the start that visits no junction twice and cannot be
// extended is a candidate; the longest wins, and among equally long ones the
// one listed last when walks are listed by their end node's place among the
// junctions and then in the order the depth-first search finds them. Keeping
// only the best so far gives that same walk without storing the others.
void GamePathBuilder::SelectPath() {
    std::vector<int> walk, best;
    std::vector<char> onWalk(pathNodes_.size(), 0);
    int bestEnd = -1;
    walk.reserve(pathNodes_.size());
    Explore(0, walk, onWalk, best, bestEnd);
    if (bestEnd < 0) return;
    finalPath_.reserve(best.size() + 1);
    for (int n : best) finalPath_.push_back(pathNodes_[static_cast<size_t>(n)]);
    finalPath_.push_back(pathNodes_[static_cast<size_t>(bestEnd)]);
}

// Extends the walk by each neighbour not yet on it, then undoes its own changes. walk holds the
// nodes before the current one, and onWalk marks those and the current one; both must be back as
// they were on return, or sibling branches would see a wrong walk.
void GamePathBuilder::Explore(int node, std::vector<int>& walk, std::vector<char>& onWalk, std::vector<int>& best,
                              int& bestEnd) {
    onWalk[static_cast<size_t>(node)] = 1;
    bool extended = false;
    for (int c : neighbours_[static_cast<size_t>(node)]) {
        if (onWalk[static_cast<size_t>(c)]) continue;
        extended = true;
        walk.push_back(node);
        Explore(c, walk, onWalk, best, bestEnd);
        walk.pop_back();
    }
    // A dead end finishes a walk. It is recorded on its end node and compared with the best so
    // far; a start node alone does not count as a walk.
    if (!extended && !walk.empty()) {
        std::vector<std::shared_ptr<GamePath>>& ends = pathNodes_[static_cast<size_t>(node)]->gamePaths.emplace_back();
        ends.reserve(walk.size());
        for (int n : walk) ends.push_back(pathNodes_[static_cast<size_t>(n)]);
        // With the best ending at node 4 after three nodes, another walk of three replaces it if
        // it ends at 4 or higher, but not at 2. Since >= lets a later walk to the same end win,
        // changing it to > would choose other paths.
        const bool better = bestEnd < 0 || walk.size() > best.size() || (walk.size() == best.size() && node >= bestEnd);
        if (better) {
            best = walk;
            bestEnd = node;
        }
    }
    onWalk[static_cast<size_t>(node)] = 0;
}

void GamePathBuilder::PlaceSpawnPoints() {
    const int64_t n = GetPathLength();
    // The first and last path points never get spawn points. On a path of 6 with a negative
    // setting the limit is 5, and points 1 to 4 are used; a setting of 2 makes it 3, so only
    // points 1 and 2 are.
    const int64_t limit = lastGamePathIndexWithEnemies < 0
                              ? n - 1
                              : std::min<int64_t>(static_cast<int64_t>(lastGamePathIndexWithEnemies) + 1, n - 1);
    for (int64_t i = 1; i <= limit - 1; ++i) {
        GamePath& point = *finalPath_[static_cast<size_t>(i)];
        const engine::GridPos at = point.marker->gridPosition;
        const engine::GridPos prev = finalPath_[static_cast<size_t>(i - 1)]->marker->gridPosition;
        // The four tests leave out only the way back to the previous point. Arriving from x 0 at x
        // 4 on the same z tries +x, +z and -z, but not -x.
        if (at.x >= prev.x) TryPlaceSpawnPointInDirection(point, 1, 0);
        if (at.x <= prev.x) TryPlaceSpawnPointInDirection(point, -1, 0);
        if (at.z >= prev.z) TryPlaceSpawnPointInDirection(point, 0, 1);
        if (at.z <= prev.z) TryPlaceSpawnPointInDirection(point, 0, -1);
    }
}

void GamePathBuilder::TryPlaceSpawnPointInDirection(GamePath& node, int dx, int dz) {
    const engine::GridPos at = node.marker->gridPosition;
    const int far = enemiesSpawnPointsDestination;
    auto cellAt = [&](int d) { return engine::GridPos(at.x + dx * d, at.y, at.z + dz * d); };
    // At a distance of 1 or less, just that one cell is tried.
    if (far <= 1) {
        TryPlaceSpawnPointAt(node, cellAt(far));
        return;
    }
    // Farthest cell first: a distance of 3 tries 3, 2, then 1, and stops at the first that is
    // reachable road.
    for (int d = far; d >= 1; --d)
        if (TryPlaceSpawnPointAt(node, cellAt(d))) return;
}

bool GamePathBuilder::TryPlaceSpawnPointAt(GamePath& node, const engine::GridPos& cell) {
    const engine::MarkerRef* road = FirstRoadAt(cell);
    if (!road) return false;
    engine::MarkerRef r = *road;  // the list may grow below
    if (!IsStraightRoadBetween(*node.marker, *r)) return false;
    // Once the point has its maximum, nothing more is emitted, yet the call still returns true.
    // That ends the search in this direction instead of trying nearer cells.
    if (static_cast<int64_t>(node.enemiesSpawnPoints.size()) < maxEnemiesSpawnPoints) {
        if (engine::MarkerRef spawn = Emit(kEnemiesSpawnPoint.data(), *r, -1, r))
            node.enemiesSpawnPoints.push_back(std::move(spawn));
    }
    return true;
}

void GamePathBuilder::EmitPathMarkers() {
    for (size_t i = 0; i < finalPath_.size(); ++i) {
        GamePath& point = *finalPath_[i];
        // The node holds its marker, so the marker gets only a weak reference back; a strong one
        // would keep both alive.
        point.gamePathMarker = Emit(kGamePath.data(), *point.marker, kFirstPathCellId + static_cast<int32_t>(i),
                                    std::weak_ptr<GamePath>(finalPath_[i]));
    }
}

// Places the new marker at the transform and grid cell of an existing one. Returns null without a
// builder, so callers check the result before storing it in a list.
engine::MarkerRef GamePathBuilder::Emit(const char* name, const engine::Marker& like, int32_t cellId,
                                        std::any attached) {
    engine::CityBuilder* builder = cityBuilder_.Get();
    if (!builder) return nullptr;
    engine::MarkerRef m = builder->EmitMarker(name, like.transform, like.gridPosition, cellId, std::move(attached));
    // Our list is the builder's; keep the cell index in step with it.
    if (builder->markerList() == levelMarkers_) IndexMarker(static_cast<int>(levelMarkers_->size()) - 1);
    return m;
}

}  // namespace Quellmarch
