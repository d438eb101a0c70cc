#pragma once
// The 32 named layers shared by every world of the process.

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

    static void Define(int index, std::string_view name);
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static const std::string& LayerToName(int index);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
