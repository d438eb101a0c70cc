#pragma once
// Starts the online services and analytics collection. Log lines are not
// mirrored back into the log: every sink already writes each line with its
// severity, so a mirror only doubled every line of the log file.

#include "engine/core/Behaviour.h"

namespace Quellmarch {

class AnalyticsSettings final : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace Quellmarch
