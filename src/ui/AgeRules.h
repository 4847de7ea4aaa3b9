#pragma once
// What the age gate accepts as an age: the field's whole text as plain decimal digits
// (leading zeros allowed: "099" is 99), from 1 to 99. Signs, spaces, other characters, an
// empty field and numbers beyond a 32-bit integer are not a valid age; parsing never
// overflows, however long the text.
#include <cstdint>
#include <string_view>

namespace rubble {

enum class AgeFault {
  None,        // a valid age
  Empty,       // nothing typed
  NotANumber,  // a character other than a digit (signs and spaces included)
  TooLarge,    // digits beyond a 32-bit integer
  OutOfRange,  // a number, but not from 1 to 99
};

struct AgeInput {
  std::int32_t age = 0;  // the number typed; 0 when the text is not a 32-bit number
  AgeFault fault = AgeFault::Empty;
  bool valid() const { return fault == AgeFault::None; }
};

inline constexpr std::int32_t kMinAge = 1;
inline constexpr std::int32_t kMaxAge = 99;

AgeInput ParseAge(std::string_view text);

}  // namespace rubble
