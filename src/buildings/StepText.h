#pragma once
// The number texts of the transform panel (move step and angle). They are written in one fixed
// form — at most two decimals, "." as the separator, no trailing zeros ("1.5", "1.25", "1") —
// and read back accepting "." or "," as the separator, so a building made with one interface
// language behaves the same with another.
#include <optional>
#include <string>
#include <string_view>

namespace rubble {

// `value` rounded to two decimals without trailing zeros; non-finite values give "0".
std::string FormatStep(float value);
// The number in `text` (spaces around it allowed, "." or "," as decimal separator); nullopt for
// an empty, malformed or non-finite text.
std::optional<float> ParseStep(std::string_view text);

}  // namespace rubble
