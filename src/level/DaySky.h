#pragma once
// A sky that only keeps its settings: what headless days and tests use. In
// the window the media module's sky, behind ISky, takes its place.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "level/ISky.h"

namespace Quellmarch {

class DaySky final : public engine::Behaviour, public ISky {
public:
    void SetDaySkyMaterial(const std::string& material) override { material_ = material; }
    const std::string& daySkyMaterial() const override { return material_; }
    void SetDaySkyFloat(std::string_view property, float value) override;
    void SetTimeOfDay(float hours) override { timeOfDay_ = hours; }
    void SetUpdateLighting(bool on) override;

    // The property of a material, or fallback when it was never set.
    float MaterialFloat(const std::string& material, std::string_view property, float fallback = 0.0f) const;
    float timeOfDay() const { return timeOfDay_; }
    bool updatesLighting() const { return updateLighting_; }
    int lightingUpdates() const { return lightingUpdates_; }  // times lighting was switched back on

private:
    std::string material_;
    std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> floats_;
    float timeOfDay_ = 12.0f;
    bool updateLighting_ = true;
    int lightingUpdates_ = 0;
};

}  // namespace Quellmarch
