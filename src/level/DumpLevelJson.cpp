/*
 * Builds one day's city in a temporary world and writes its markers and path as JSON. The main
 * overload takes levels already in memory; the other loads them from a folder and passes them on.
 * Both answer a failure with empty text and fill error only if the caller gave one.
 */
#include "level/DumpLevelJson.h"

#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "level/DayCity.h"
#include "level/GamePathBuilder.h"
#include "level/LevelContent.h"

namespace Quellmarch {

namespace {

using engine::json::Value;

Value Grid(const engine::GridPos& g) { return Value::array({g.x, g.y, g.z}); }

Value Point(const engine::Vec3& p) {
    using engine::json::FloatForJson;
    return Value::array({FloatForJson(p.x), FloatForJson(p.y), FloatForJson(p.z)});
}

}  // namespace

std::string DumpLevelJson(int dayNumber, const std::vector<LevelScriptable>& levels, std::string* error) {
    // Day numbers start at 1 and the vector at 0, so day 1 reads levels[0]. With no levels loaded,
    // every number is refused here.
    if (dayNumber < 1 || dayNumber > static_cast<int>(levels.size())) {
        if (error)
            *error = "there is no day " + std::to_string(dayNumber) + "; days run from 1 to " +
                     std::to_string(levels.size());
        return {};
    }
    const LevelScriptable& level = levels[static_cast<size_t>(dayNumber - 1)];

    // This world owns the generator object and its components, so the pointers below are good only
    // until the function returns; the document holds the values it needs.
    engine::World world;
    engine::GameObject* o = CreateLevelGenerator(world);
    auto* generator = o->GetComponent<engine::CityGenerator>();
    auto* path = o->GetComponent<GamePathBuilder>();
    // The day's settings have to be in the configuration before Build reads it.
    level.Configure(*o->GetComponent<engine::CityConfig>());
    // Building emits the markers, and GamePathBuilder works out its path from that signal. The
    // model, the markers and the path are therefore read only after this call.
    generator->Build();
    const engine::CityModel& model = *generator->model();

    Value doc = Value::object();
    doc["day"] = dayNumber;
    doc["name"] = level.name;
    doc["id"] = level.id;
    // Whole numbers only: the fraction is cut off, so a size of 12.9 is written as 12.
    doc["mapSize"] = Value::array({engine::TruncToInt(level.mapSize.x), engine::TruncToInt(level.mapSize.y)});
    doc["startingPoint"] = level.startingPoint;
    doc["requiredPathLength"] = level.RequiredPathLength();
    doc["city"] = Value::object({{"width", model.width()},
                                 {"depth", model.depth()},
                                 {"cellSize", engine::json::FloatForJson(model.cellSize())}});
    Value markers = Value::array();
    for (const auto& m : generator->markers())
        markers.push_back(Value::object({{"name", m->name},
                                         {"grid", Grid(m->gridPosition)},
                                         {"world", Point(m->position())},
                                         {"cellId", m->cellId}}));
    doc["markers"] = std::move(markers);

    Value points = Value::array();
    for (int i = 0; i < path->GetPathLength(); ++i) {
        const GamePath& p = *path->GetPathNode(i);
        Value spawns = Value::array();
        for (const auto& s : p.enemiesSpawnPoints)
            spawns.push_back(Value::object({{"grid", Grid(s->gridPosition)}, {"world", Point(s->position())}}));
        // The index is the point's place on the path, starting at 0. A point whose path marker was
        // never emitted gets cell id -1.
        points.push_back(Value::object({{"index", i},
                                        {"grid", Grid(p.marker->gridPosition)},
                                        {"cellId", p.gamePathMarker ? p.gamePathMarker->cellId : -1},
                                        {"spawnPoints", std::move(spawns)}}));
    }
    doc["path"] = std::move(points);
    return engine::json::Dump(doc);
}

std::string DumpLevelJson(int dayNumber, const std::filesystem::path& assetDir, std::string* error) {
    LevelContent content;
    if (!content.Load(assetDir)) {
        if (error) {
            *error = "the days do not load:";
            // Each loading error goes on its own indented line, so a designer sees all of them at
            // once.
            for (const auto& e : content.errors()) *error += "\n  " + e.Text();
        }
        return {};
    }
    return DumpLevelJson(dayNumber, content.levels.levels(), error);
}

}  // namespace Quellmarch
