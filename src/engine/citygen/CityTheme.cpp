/*
 * Groups items by marker name and keeps those under one name in the order they were added.
 */
#include "engine/citygen/CityTheme.h"

namespace engine {

// The returned reference holds only until the next Add under the same name, which may move the
// list.
ThemeItem& CityTheme::Add(std::string markerName, ThemeItem item) {
    auto& list = items_[std::move(markerName)];
    list.push_back(std::move(item));
    return list.back();
}

const std::vector<ThemeItem>* CityTheme::ItemsFor(std::string_view markerName) const {
    auto it = items_.find(markerName);
    return it == items_.end() ? nullptr : &it->second;
}

std::vector<ThemeItem>* CityTheme::ItemsFor(std::string_view markerName) {
    auto it = items_.find(markerName);
    return it == items_.end() ? nullptr : &it->second;
}

}  // namespace engine
