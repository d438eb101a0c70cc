#pragma once
// The guide's lines for each step of the in-day tutorial.

#include <string>

namespace Quellmarch {

class TutorialTexts {
public:
    // The line for step value 0 to 10; empty for any other value.
    static std::string GetText(int step);
};

}  // namespace Quellmarch
