/*
 * Looks up an action in a fixed table and sends it as a named event with named parameters. The
 * enum value is the index into the table, which holds the event's name, its group and its
 * parameter names; the query methods and Send read it through Find. Send applies the remote
 * switches and an argument count check before it pairs names with values by position.
 */
#include "data/AnalyticsEvents.h"

#include <array>

#include "data/RemoteConfigSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ServiceHub.h"

namespace Quellmarch {

namespace {

struct EventInfo {
    const char* name;
    AnalyticsGroup group;
    std::vector<const char*> parameters;
};

const std::array<EventInfo, 19>& Table() {
    using G = AnalyticsGroup;
    // Rows must stay in the order of AnalyticsEvent, as only position ties them together:
    // DayStarted is 5 and takes the sixth row, "dayStarted". A row missing at the end would still
    // compile and leave a null name.
    static const std::array<EventInfo, 19> table{{
        {"daysHomeScreenButtonPressed", G::Days, {}},
        {"equipmentHomeScreenButtonPressed", G::Equipments, {}},
        {"equipmentWeaponsTableTabsSwitch", G::Equipments, {"name"}},
        {"equipmentWeaponSelected", G::Equipments, {"name"}},
        {"equipmentWeaponUpdated", G::Equipments, {"weaponName", "updateName", "cost"}},
        {"dayStarted", G::Days, {"day"}},
        {"dayCompleted", G::Days, {"day", "time"}},
        {"dayThatFailedToComplete", G::Days, {"day", "time", "point"}},
        {"dayGiveupButtonPressed", G::Days, {"day", "time", "point"}},
        {"dayReplayButtonPressed", G::Days, {"day", "time", "point"}},
        {"outOfAmmoAtDay", G::Days, {"day", "point"}},
        {"characterLevelUp", G::Days, {"level", "day"}},
        {"openSettingsScreen", G::Settings, {}},
        {"musicSettingsChanged", G::Settings, {"settingsNumberValue"}},
        {"soundSettingsChanged", G::Settings, {"settingsNumberValue"}},
        {"graphicsSettingsChanged", G::Settings, {"settingsNumberValue"}},
        {"specialGraphicsSettingsChanged", G::Settings, {"settingsBooleanValue"}},
        {"vibrationSettingsChanged", G::Settings, {"settingsBooleanValue"}},
        {"cameraSpeedSettingsChanged", G::Settings, {"settingsNumberValue"}},
    }};
    return table;
}

const EventInfo* Find(AnalyticsEvent event) {
    // A negative value wraps to a huge size_t, so the one comparison rejects values on both sides
    // of the range.
    auto i = static_cast<size_t>(event);
    return i < Table().size() ? &Table()[i] : nullptr;
}

bool GroupOn(const AnalyticsRemoteConfigSettings& s, AnalyticsGroup group) {
    switch (group) {
        case AnalyticsGroup::Days: return s.days;
        case AnalyticsGroup::Equipments: return s.equipments;
        case AnalyticsGroup::Settings: return s.settings;
    }
    return false;
}

}  // namespace

const char* AnalyticsEvents::EventName(AnalyticsEvent event) {
    const EventInfo* info = Find(event);
    return info ? info->name : "";
}

AnalyticsGroup AnalyticsEvents::Group(AnalyticsEvent event) {
    const EventInfo* info = Find(event);
    // Days is also the answer for an unknown event, so it does not prove that the event exists;
    // Send tests Find's result instead.
    return info ? info->group : AnalyticsGroup::Days;
}

std::vector<std::string> AnalyticsEvents::ParameterNames(AnalyticsEvent event) {
    const EventInfo* info = Find(event);
    if (!info) return {};
    return {info->parameters.begin(), info->parameters.end()};
}

void AnalyticsEvents::Send(engine::World& world, AnalyticsEvent event, const std::vector<AnalyticsValue>& arguments) {
    RemoteConfigSettings* remote = RemoteConfigSettings::Instance(world);
    // Comes first so that with analytics off, or without a settings holder, no warning is logged
    // either.
    if (!remote || !remote->enableAnalytics) return;
    const EventInfo* info = Find(event);
    if (!info) {
        engine::Log::Warning("Analytics event " + std::to_string(static_cast<int>(event)) + " is unknown; not sent");
        return;
    }
    if (!GroupOn(remote->analyticsSettings, info->group)) return;
    // DayFailed has three parameters: two arguments are logged as "needs 3 arguments but got 2",
    // while a fourth would be ignored, because the loop below runs over the parameters.
    if (arguments.size() < info->parameters.size()) {
        engine::Log::Warning(std::string("Analytics event ") + info->name + " needs " +
                             std::to_string(info->parameters.size()) + " arguments but got " +
                             std::to_string(arguments.size()) + "; not sent");
        return;
    }
    services::AnalyticsParameters parameters;
    for (size_t i = 0; i < info->parameters.size(); ++i) parameters.emplace_back(info->parameters[i], arguments[i]);
    services::ServiceHub::Of(world).online().RecordEvent(info->name, parameters);
}

}  // namespace Quellmarch
