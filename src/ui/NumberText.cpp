/*
 * Formats a float for display by rounding to 7 significant digits, with separate paths for
 * non-finite, zero and large values.
 */
#include "ui/NumberText.h"

#include <charconv>
#include <cmath>

namespace Quellmarch {

std::string GeneralNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";  // no "-0"
    char buf[64];
    double v = value;
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    if (ec != std::errc()) return std::to_string(value);
    if (std::fabs(v) < 1e7) return std::string(buf, end);
    // Large values stay whole ("123456800") rather than turning into an exponent.
    std::from_chars(buf, end, v);
    // The rounded text was read back first, so the digits past the seventh are zeros: 123456792
    // became 1.234568e+08 and prints as 123456800.
    auto [wholeEnd, wholeEc] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
    return wholeEc == std::errc() ? std::string(buf, wholeEnd) : std::to_string(value);
}

}  // namespace Quellmarch
