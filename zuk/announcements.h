// What the keypad tells a screen reader beyond what the display shows: one whole sentence
// for each event, its values put in.
#pragma once

#include <string>

namespace zuk {

// Operator `ignored` came right after operator `pending`: "Times ignored, plus pending".
std::string IgnoredOperatorText(int ignored, int pending);

} // namespace zuk
