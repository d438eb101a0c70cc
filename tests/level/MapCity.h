#pragma once
// Hand-drawn cities for path tests. One string per grid row, the first row
// z = 0, one character per cell from x = 0:
//   X T C  junctions (Road_X, Road_T, Road_Corner)   S straight   E dead end
//   .      a "House" plot                              ' ' no marker at all
// Each road cell emits its shape marker then "Road", as the generator does.
// Shapes need not match their neighbours: the path builder reads only names.

#include <string>
#include <vector>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/World.h"
#include "level/GamePathBuilder.h"

struct MapCity {
    engine::World world;
    engine::GameObject* object;
    engine::CityBuilder* builder;
    engine::CityGenerator* generator;
    Quellmarch::GamePathBuilder* path;
    int completions = 0;

    MapCity() {
        world.BeginBuild();
        object = world.CreateObject("LevelGenerator");
        object->AddComponent<engine::CityConfig>();
        builder = object->AddComponent<engine::CityBuilder>();
        generator = object->AddComponent<engine::CityGenerator>();
        path = object->AddComponent<Quellmarch::GamePathBuilder>();
        world.EndBuild();
        path->dungeonBuilderCompleted.AddListener([this] { completions++; });
    }

    static const char* NameOf(char c) {
        switch (c) {
            case 'X': return "Road_X";
            case 'T': return "Road_T";
            case 'C': return "Road_Corner";
            case 'S': return "Road_S";
            case 'E': return "Road_E";
            case '.': return "House";
            default: return nullptr;
        }
    }

    // Emits the map's markers into a fresh build.
    void Draw(const std::vector<std::string>& rows) {
        int width = 0;
        for (const auto& r : rows) width = std::max<int>(width, static_cast<int>(r.size()));
        builder->Reset(width, static_cast<int>(rows.size()), 6.0f, 4);
        for (int z = 0; z < static_cast<int>(rows.size()); ++z) {
            for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(z)].size()); ++x) {
                const char c = rows[static_cast<size_t>(z)][static_cast<size_t>(x)];
                const char* name = NameOf(c);
                if (!name) continue;
                engine::Vec3 at = builder->model().CellCenter(x, z);
                engine::Mat4 t = engine::TRS(at, engine::Identity(), engine::vec3::one);
                const int id = engine::CityModel::CellId(x, z);
                builder->EmitMarker(name, t, {x, 0, z}, id);
                if (c != '.') builder->EmitMarker("Road", t, {x, 0, z}, id);
            }
        }
    }

    // What the generator does once its markers are out.
    void Report() { path->OnMarkersEmitted(*generator, builder->model(), builder->markerList()); }

    void Build(const std::vector<std::string>& rows) {
        Draw(rows);
        Report();
    }

    std::vector<engine::GridPos> PathCells() const {
        std::vector<engine::GridPos> out;
        for (const auto& p : path->finalPath()) out.push_back(p->marker->gridPosition);
        return out;
    }

    const engine::Marker* JunctionAt(int x, int z) const {
        for (const auto& j : path->junctions())
            if (j->gridPosition == engine::GridPos(x, 0, z)) return j.get();
        return nullptr;
    }
};
