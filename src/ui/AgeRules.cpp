/*
 * Reads the typed text in one pass, and judges the range only when the whole text is digits that
 * fit 32 bits.
 */
#include "ui/AgeRules.h"

#include <limits>

namespace rubble {

AgeInput ParseAge(std::string_view text) {
  AgeInput input;
  if (text.empty()) return input;
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  bool tooLarge = false;
  for (char c : text) {
    if (c < '0' || c > '9') {
      input.fault = AgeFault::NotANumber;
      return input;
    }
    // Once past the 32-bit range the rest is only checked for digits.
    if (!tooLarge) {
      // value is at most 2147483647 here, so another digit gives at most 21474836479, which 64
      // bits hold.
      value = value * 10 + (c - '0');
      tooLarge = value > kLimit;
    }
  }
  if (tooLarge) {
    input.fault = AgeFault::TooLarge;
    return input;
  }
  input.age = std::int32_t(value);
  input.fault = (input.age >= kMinAge && input.age <= kMaxAge) ? AgeFault::None : AgeFault::OutOfRange;
  return input;
}

}  // namespace rubble
