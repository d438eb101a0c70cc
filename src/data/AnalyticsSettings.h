#pragma once
// Starts the online services and analytics collection, and mirrors every log
// line with its severity. The mirror's own lines are not mirrored again (the
// log hands a subscriber's lines to no subscriber), and the subscription goes
// with the component.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace Quellmarch {

class AnalyticsSettings final : public engine::Behaviour {
public:
    void OnLogMessage(engine::LogLevel level, std::string_view text);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection logSubscription_;
};

}  // namespace Quellmarch
