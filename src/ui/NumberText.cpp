#include "ui/NumberText.h"

#include <charconv>

namespace Quellmarch {

std::string GeneralNumber(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

}  // namespace Quellmarch
