#pragma once
// What the day needs of a sky component: its day-sky material with one float
// property, the time of day and whether it drives the scene lighting. The
// component on the sky object implements it; RandomSky finds it there.

#include <string>
#include <string_view>

namespace Quellmarch {

class ISky {
public:
    virtual ~ISky() = default;
    virtual void SetDaySkyMaterial(const std::string& material) = 0;
    virtual const std::string& daySkyMaterial() const = 0;
    // A float property of the current day-sky material.
    virtual void SetDaySkyFloat(std::string_view property, float value) = 0;
    virtual void SetTimeOfDay(float hours) = 0;
    virtual void SetUpdateLighting(bool on) = 0;
};

}  // namespace Quellmarch
