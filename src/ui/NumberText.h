#pragma once
// How the menus print numbers.

#include <string>

namespace Quellmarch {

// A single-precision value as a person reads it: at most 7 significant
// digits, trailing zeros dropped, so 0.98f prints as 0.98 and not as the
// float's exact 0.97999996; 3 for three grenades, 1.5 for a second and a half.
std::string GeneralNumber(float value);

}  // namespace Quellmarch
