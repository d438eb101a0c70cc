#pragma once
// Today's date on the device, the one place the game asks the wall clock; a
// test or a tool can fix it.

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace services {

struct CalendarDate {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31

    bool operator==(const CalendarDate&) const = default;
};

class Calendar {
public:
    // The world's fixed date when it has one, else the wall clock's.
    static CalendarDate Today(engine::World& world);
    static void OverrideToday(engine::World& world, std::optional<CalendarDate> date);
    // The device's long date form, "Monday, June 3, 2024".
    static std::string LongDate(const CalendarDate& date);
    // "2024-06-03".
    static std::string IsoDate(const CalendarDate& date);
    // 0 Sunday to 6 Saturday.
    static int DayOfWeek(const CalendarDate& date);
};

}  // namespace services
