#include "ui/AgeRules.h"

#include <gtest/gtest.h>

namespace rubble {
namespace {

TEST(AgeRules, OnlyPlainDigitsFromOneToNinetyNineAreAnAge) {
  struct Case {
    const char* text;
    std::int32_t age;
    AgeFault fault;
  };
  const Case cases[] = {
      {"1", 1, AgeFault::None},
      {"99", 99, AgeFault::None},
      {"099", 99, AgeFault::None},
      {"0000000000000000000007", 7, AgeFault::None},
      {"100", 100, AgeFault::OutOfRange},
      {"0", 0, AgeFault::OutOfRange},
      {"2147483647", 2147483647, AgeFault::OutOfRange},
      {"2147483648", 0, AgeFault::TooLarge},
      {"99999999999999999999999999", 0, AgeFault::TooLarge},
      {"", 0, AgeFault::Empty},
      {"abc", 0, AgeFault::NotANumber},
      {"-5", 0, AgeFault::NotANumber},
      {"+5", 0, AgeFault::NotANumber},
      {" 7", 0, AgeFault::NotANumber},
      {"7 ", 0, AgeFault::NotANumber},
      {"1e1", 0, AgeFault::NotANumber},
      {"\xd9\xa7", 0, AgeFault::NotANumber},  // a digit of another script
      {"99999999999999999999x", 0, AgeFault::NotANumber},
  };
  for (const Case& c : cases) {
    const AgeInput input = ParseAge(c.text);
    EXPECT_EQ(input.age, c.age) << '"' << c.text << '"';
    EXPECT_EQ(input.fault, c.fault) << '"' << c.text << '"';
    EXPECT_EQ(input.valid(), c.fault == AgeFault::None) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace rubble
