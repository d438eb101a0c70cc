#pragma once

namespace Quellmarch {

// Group switches of the analytics events, as remote configuration sends them.
struct AnalyticsRemoteConfigSettings {
    bool days = true;
    bool equipments = true;
    bool settings = true;

    template <class V>
    void Reflect(V& v) {
        v("days", days);
        v("equipments", equipments);
        v("settings", settings);
    }
};

}  // namespace Quellmarch
