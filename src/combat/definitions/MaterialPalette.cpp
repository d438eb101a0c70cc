/*
 * Turns an authored material file into engine materials that are looked up by name. Load reads the
 * records, reports each problem it finds with its field path, and builds into a local map that
 * replaces the member map only when no error was added. After a failed Load, Find therefore still
 * answers from the earlier contents.
 */
#include "combat/definitions/MaterialPalette.h"

#include <cmath>
#include <utility>

#include <memory>

#include "engine/core/AssetReader.h"

namespace Character_Controller {

namespace {

// Colour channels run from 0 to 1.
void CheckColor(const ColorRGBA& c, const std::string& file, const std::string& field, std::vector<engine::AssetError>& errors) {
    const std::pair<const char*, float> channels[] = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
    // The isfinite test is needed because NaN fails both range comparisons and would otherwise
    // pass as a valid channel.
    for (const auto& [name, v] : channels)
        if (!std::isfinite(v) || v < 0.0f || v > 1.0f)
            errors.push_back({file, field + "." + name, "must be a colour channel from 0 to 1"});
}

}  // namespace

bool MaterialPalette::Load(const std::filesystem::path& file, std::vector<engine::AssetError>& errors) {
    File read;
    if (!engine::ReadAsset(file, read, errors, {"materials"})) return false;
    // The list may arrive with errors from other files, so success means that it did not grow: 2
    // errors before and 2 after is a clean load.
    const size_t before = errors.size();
    std::map<std::string, engine::MaterialRef, std::less<>> built;
    for (size_t i = 0; i < read.materials.size(); ++i) {
        const MaterialDefinition& d = read.materials[i];
        const std::string field = "materials[" + std::to_string(i) + "]";
        if (d.name.empty()) {
            errors.push_back({file.string(), field + ".name", "is empty"});
            // The name is the map key, so a nameless record is dropped here and its colours and
            // floats go unchecked in this run.
            continue;
        }
        CheckColor(d.color, file.string(), field + ".color", errors);
        for (const auto& [k, c] : d.colors) CheckColor(c, file.string(), field + ".colors." + k, errors);
        for (const auto& [k, f] : d.floats)
            if (!std::isfinite(f)) errors.push_back({file.string(), field + ".floats." + k, "is not a finite number"});
        auto m = std::make_shared<engine::Material>(d.name, d.shader);
        m->SetColor(d.color);
        for (const auto& [k, f] : d.floats) m->SetFloat(k, f);
        for (const auto& [k, c] : d.colors) m->SetColor(k, c);
        // emplace keeps the first material of a name and refuses the second, so the index in the
        // error points at the later record.
        if (!built.emplace(d.name, std::move(m)).second)
            errors.push_back({file.string(), field + ".name", "repeats " + d.name});
    }
    if (errors.size() != before) return false;
    materials_ = std::move(built);
    return true;
}

engine::MaterialRef MaterialPalette::Find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

}  // namespace Character_Controller
