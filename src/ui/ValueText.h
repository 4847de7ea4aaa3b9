#pragma once
// The number forms of the panels' value texts. The decimal point is always '.' and the group
// separator ',' (the game's texts use one number format in every language).
#include <string>

namespace rubble {

// The shortest decimal text that reads back as the same float: 35000, 0.1, 0.2, 3.
std::string GeneralNumber(float value);
// Grouped, exactly two decimals: 0.1 -> "0.10", 1234.5 -> "1,234.50", -0.004 -> "0.00".
std::string GroupedTwoDecimals(float value);
// At most two decimals, no trailing zeros: -9.81 -> "-9.81", -10 -> "-10", 0.5 -> "0.5".
std::string AtMostTwoDecimals(float value);

}  // namespace rubble
