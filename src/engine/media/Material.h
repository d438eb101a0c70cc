#pragma once
// A material as the renderer reads it: a name, a shader name, the main
// colour and named float, colour and texture properties. Materials are
// shared by reference; a renderer that changes its own copies first (see
// Renderer::material). The revision changes with every property write, so
// a renderer can tell when to upload again.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Material {
public:
    static constexpr const char* kMainColor = "_Color";

    explicit Material(std::string name = "Default-Material", std::string shader = "Standard");

    std::string name;
    std::string shader;

    Color color() const { return GetColor(kMainColor); }
    void SetColor(const Color& c) { SetColor(kMainColor, c); }

    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;  // 0 when not set
    bool HasFloat(const std::string& property) const;
    void SetColor(const std::string& property, const Color& value);
    Color GetColor(const std::string& property) const;  // white for the main colour, clear for others, when not set
    bool HasColor(const std::string& property) const;
    void SetTexture(const std::string& property, std::string textureId);
    std::string GetTexture(const std::string& property) const;

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, std::string>& textures() const { return textures_; }
    uint64_t revision() const { return revision_; }

    // An independent copy named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::string> textures_;
    uint64_t revision_ = 0;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
