#pragma once
// What the stand-in services of one world read: its folders, its service
// settings, the device and the calendar as that world sees them, and its
// key-value settings store. Made on first use from the environment; the
// executable sets it from its flags, a test or tool sets its own, and two
// worlds never see each other's.

#include <memory>
#include <optional>
#include <string>

#include "services/Calendar.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "services/ServiceSettings.h"

namespace engine {
class World;
}

namespace services {

struct ServiceContext {
    static ServiceContext& Of(engine::World& world);

    Paths paths = Paths::FromEnvironment();
    ServiceSettings settings;

    // Device: --memory-mb (0: what the machine says), a version other than
    // the build's (empty: the build's), and the last link handed out.
    int memoryMB = 0;
    std::string applicationVersion;
    std::string lastOpenedUrl;

    // A fixed date for "today" (none: the wall clock).
    std::optional<CalendarDate> today;

    // The store the game's settings use; opened on first use from paths.
    std::unique_ptr<KeyValueStore> settingsStore;
};

}  // namespace services
