/*
 * Checks three ways of writing a float as text, one table row per value, then values that are not
 * finite.
 */
#include "ui/ValueText.h"

#include <gtest/gtest.h>

#include <limits>

namespace rubble {
namespace {

TEST(ValueTextTest, TheThreeNumberFormsOfThePanels) {
  struct {
    float value;
    const char* general;
    const char* twoDecimals;
    const char* atMostTwo;
  } cases[] = {
      {35000, "35000", "35,000.00", "35000"},
      {0.1f, "0.1", "0.10", "0.1"},
      {0.2f, "0.2", "0.20", "0.2"},
      {-9.81f, "-9.81", "-9.81", "-9.81"},
      {-10, "-10", "-10.00", "-10"},
      {1, "1", "1.00", "1"},
      {0.5f, "0.5", "0.50", "0.5"},
      {1234567.5f, "1234567.5", "1,234,567.50", "1234567.5"},
      {-0.004f, "-0.004", "0.00", "0"},
      {999.999f, "999.999", "1,000.00", "1000"},
      {0, "0", "0.00", "0"},
  };
  // 999.999 rounds up to 1000, and only the grouped form adds the comma. -0.004 keeps its sign in
  // the general form, but rounds to zero without a minus in the other two.
  for (const auto& c : cases) {
    EXPECT_EQ(GeneralNumber(c.value), c.general) << c.value;
    EXPECT_EQ(GroupedTwoDecimals(c.value), c.twoDecimals) << c.value;
    EXPECT_EQ(AtMostTwoDecimals(c.value), c.atMostTwo) << c.value;
  }
  EXPECT_EQ(GeneralNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(AtMostTwoDecimals(-std::numeric_limits<float>::infinity()), "-Infinity");
}

}  // namespace
}  // namespace rubble
