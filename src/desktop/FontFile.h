#pragma once
// Finds the TrueType file the interface text is drawn with: what fontconfig
// answers for the sans face, else the usual places distributions install
// DejaVu Sans to. QM_FONT names a file to use instead.

#include <string>
#include <vector>

namespace desktop {

// The places looked at when fontconfig has no answer, in order.
std::vector<std::string> StandardFontPlaces();

// The first readable TrueType file among the candidates; empty when none is.
std::string FirstTrueTypeFile(const std::vector<std::string>& candidates);

// The file to draw text with, or empty with *tried listing where it looked.
std::string FindInterfaceFont(std::string* tried = nullptr);

}  // namespace desktop
