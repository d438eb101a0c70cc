#include "engine/media/Material.h"

namespace engine {

Material::Material(std::string n, std::string s) : name(std::move(n)), shader(std::move(s)) {}

void Material::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
    revision_++;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(const std::string& property) const { return floats_.count(property) != 0; }

void Material::SetColor(const std::string& property, const Color& value) {
    colors_[property] = value;
    revision_++;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    return property == kMainColor ? Color::White() : Color::Clear();
}

bool Material::HasColor(const std::string& property) const { return colors_.count(property) != 0; }

void Material::SetTexture(const std::string& property, std::string textureId) {
    textures_[property] = std::move(textureId);
    revision_++;
}

std::string Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    copy->revision_ = 0;
    return copy;
}

}  // namespace engine
