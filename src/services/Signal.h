#pragma once
// The services raise their notifications through the engine's listener mechanism.

#include "engine/core/Signal.h"

namespace services {
using engine::Connection;
using engine::Signal;
}  // namespace services
