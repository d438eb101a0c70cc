/*
 * Supplies the current date and formats dates as text. An override kept in the world's
 * ServiceContext takes precedence over the clock, while the weekday and text functions depend only
 * on the date passed in.
 */
#include "services/Calendar.h"

#include <ctime>

#include "services/ServiceContext.h"

namespace services {

namespace {
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

CalendarDate Calendar::Today(engine::World& world) {
    if (const auto& fixed = ServiceContext::Of(world).today) return *fixed;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// An empty optional clears the override, so Today reads the clock again.
void Calendar::OverrideToday(engine::World& world, std::optional<CalendarDate> date) {
    ServiceContext::Of(world).today = date;
}

int Calendar::DayOfWeek(const CalendarDate& d) {
    // Sakamoto's method, proleptic Gregorian.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int month = d.month < 1 ? 1 : (d.month > 12 ? 12 : d.month);
    // January and February count as months of the previous year, which puts the leap day at the
    // year's end. For 2024-06-03 the sum is 2024 + 506 - 20 + 5 + 3 + 3 = 2521, and 2521 % 7 = 1,
    // Monday.
    int y = month < 3 ? d.year - 1 : d.year;
    int w = (y + y / 4 - y / 100 + y / 400 + t[month - 1] + d.day) % 7;
    // In C++ the remainder of a negative sum is negative, so it is shifted back into 0 to 6.
    return w < 0 ? w + 7 : w;
}

std::string Calendar::LongDate(const CalendarDate& d) {
    int month = d.month < 1 ? 1 : (d.month > 12 ? 12 : d.month);
    return std::string(kDayNames[DayOfWeek(d)]) + ", " + kMonthNames[month - 1] + " " + std::to_string(d.day) + ", " +
           std::to_string(d.year);
}

std::string Calendar::IsoDate(const CalendarDate& d) {
    std::string year = std::to_string(d.year);
    while (year.size() < 4) year = "0" + year;
    return year + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day);
}

}  // namespace services
