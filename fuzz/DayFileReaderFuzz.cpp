// Feeds arbitrary bytes to the reader of one authored day, checked against
// the shipped zombie kinds and templates. No input may crash it, and a day
// that passes every check must give the generator a usable size range, a path
// length without overflow, and the same record once written and read again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetReader.h"
#include "engine/citygen/CityConfig.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "level/LevelContent.h"

namespace {

Quellmarch::LevelContent* g_content = nullptr;

[[noreturn]] void Fail(const char* what, std::string_view input) {
    std::fprintf(stderr, "%s\n  input: %.*s\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    g_content = new Quellmarch::LevelContent();
    if (!g_content->Load(QM_ASSET_DIR)) {
        std::fprintf(stderr, "the shipped assets do not load\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string file = "day01.json";
    std::vector<engine::AssetError> errors;
    engine::json::ReadReport report;
    Quellmarch::LevelScriptable day;
    if (!engine::json::FromJson(input, day, &report) && report.parseError.empty())
        report.parseError = "the document is not a JSON object";
    engine::ReportRead(file, report, {"id", "mapSize", "startingPoint", "name", "areas"}, errors);
    if (!errors.empty()) return 0;
    Quellmarch::LevelLibrary::Validate(day, file, g_content->characters, g_content->catalog, errors);
    for (const auto& e : errors)
        if (e.file != file || e.message.empty()) Fail("an error does not name the file", input);
    if (!errors.empty()) return 0;

    if (day.RequiredPathLength() < 2) Fail("a valid day needs no path", input);
    engine::World world;
    auto* config = world.CreateObject("Generator")->AddComponent<engine::CityConfig>();
    day.Configure(*config);
    if (config->minCitySize < 1 || config->maxCitySize < config->minCitySize || config->maxCitySize > 64)
        Fail("a valid day gives the generator an unusable size range", input);
    const std::string written = engine::json::ToJson(day);
    Quellmarch::LevelScriptable again;
    if (!engine::json::FromJson(written, again) || engine::json::ToJson(again) != written)
        Fail("a valid day does not read back the same", input);
    return 0;
}
