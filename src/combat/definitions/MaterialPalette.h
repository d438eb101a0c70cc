#pragma once
// The game's authored materials (assets/materials.json): skin colours, sky
// materials and the like, each a name, a shader, a main colour and named
// float and colour properties. Records that name a material get the one
// shared engine material of that name.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetError.h"
#include "combat/definitions/ColorRGBA.h"
#include "engine/media/Material.h"

namespace Character_Controller {

struct MaterialDefinition {
    std::string name;
    std::string shader = "Standard";
    ColorRGBA color{1.0f, 1.0f, 1.0f, 1.0f};
    std::map<std::string, float> floats;
    std::map<std::string, ColorRGBA> colors;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("shader", shader);
        v("color", color);
        v("floats", floats);
        v("colors", colors);
    }
};

class MaterialPalette {
public:
    bool Load(const std::filesystem::path& file, std::vector<engine::AssetError>& errors);
    // Nullptr for a name the palette does not hold.
    engine::MaterialRef Find(std::string_view name) const;
    size_t size() const { return materials_.size(); }

private:
    struct File {
        std::vector<MaterialDefinition> materials;
        template <class V>
        void Reflect(V& v) {
            v("materials", materials);
        }
    };
    std::map<std::string, engine::MaterialRef, std::less<>> materials_;
};

}  // namespace Character_Controller
