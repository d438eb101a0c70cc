#pragma once
// The 32 named layers of one world.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    static constexpr uint32_t kAll = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast": what ray and cast queries use unless told.
    static constexpr uint32_t kDefaultRaycast = ~(1u << IgnoreRaycast);

    Layers();  // the built-in names, the rest empty

    void Define(int index, std::string_view name);
    int NameToLayer(std::string_view name) const;  // -1 when no layer has that name
    const std::string& LayerToName(int index) const;
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
