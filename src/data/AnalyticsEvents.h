#pragma once
// Reports a player action to the analytics service, when remote configuration
// lets it: the master switch and the event's group switch must both be on.

#include <string>
#include <vector>

#include "data/AnalyticsEvent.h"
#include "services/AnalyticsValue.h"

namespace engine {
class World;
}

namespace Quellmarch {

using AnalyticsValue = services::AnalyticsValue;

// Which switch of the remote analytics settings an event obeys.
enum class AnalyticsGroup { Days, Equipments, Settings };

class AnalyticsEvents {
public:
    // Sends at most one event; never fails towards the caller. Arguments are
    // taken by position; a list shorter than the event's parameters is logged
    // and the event is not sent.
    static void Send(engine::World& world, AnalyticsEvent event, const std::vector<AnalyticsValue>& arguments = {});

    static const char* EventName(AnalyticsEvent event);
    static AnalyticsGroup Group(AnalyticsEvent event);
    // Parameter names in argument order.
    static std::vector<std::string> ParameterNames(AnalyticsEvent event);
};

}  // namespace Quellmarch
