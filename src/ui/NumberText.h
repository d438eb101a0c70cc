#pragma once
// How the menus print numbers.

#include <string>

namespace Quellmarch {

// The shortest text that reads back as the same float, with no trailing
// zeros: 3 for three grenades, 1.5 for a second and a half.
std::string GeneralNumber(float value);

}  // namespace Quellmarch
