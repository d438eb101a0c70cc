/*
 * Looks up a fixed table by step number and returns the line as a new string.
 */
#include "level/TutorialTexts.h"

#include <array>

namespace Quellmarch {

namespace {
// Entries are matched to TutorialStep by position alone: index 3 is Movement and holds the line
// about dragging the gear. Inserting or moving a line therefore means changing the enum in step.
// Neighbouring literals without a comma between them join into one entry, so the first four pieces
// are all index 0. The array size is explicit: too many entries fail to compile, while too few
// leave null pointers at the end.
constexpr std::array<const char*, 11> kTexts = {
    "It all began when the world got infected with a rare disease that turned people into zombies. Doctors have "
    "tried really hard to find a panacea. After months of research, they found a cure that needs a whole year to be "
    "prepared. During this year, it will be my duty to survive and protect my people from aggressive zombies until "
    "the world goes back to its normal state.",
    "To achieve my mission, I need a hero who can play and help me. Are you ready to be that hero? If yes, then focus "
    "with me on the following instructions",
    "Follow the arrow above to go to the places that have zombies.",
    "Drag the gear on the left to move.",
    "Press this aim button ONLY ONCE to activate it.",
    "Be careful once the aim button is activated because your movement will be slower.",
    "Move the aim pointer by dragging the screen. \n\n(Note: Once the zombies are highlighted, they will be "
    "automatically shot. So, no need to press the aim button again).",
    "Number one in red shows the number of infected areas and zero in blue shows the number of the purified areas. "
    "\n\nYou have to purify the infected areas in order to survive on those days. \nGood luck...",
    "Press this grenade button ONLY ONCE to activate\\deactivate it.",
    "The indicator will help you know where the grenade will be thrown. You can move it by dragging the screen.",
    "Press this button to throw the grenade.",
};
}  // namespace

std::string TutorialTexts::GetText(int step) {
    // The bounds are tested as int before the cast, since -1 would turn into a huge size_t. Step
    // 11 equals the table size and gives an empty string.
    if (step < 0 || step >= static_cast<int>(kTexts.size())) return {};
    return kTexts[static_cast<size_t>(step)];
}

}  // namespace Quellmarch
