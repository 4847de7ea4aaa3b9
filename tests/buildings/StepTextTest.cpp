// The transform panel's number texts: one written form, both decimal separators read.
#include <gtest/gtest.h>

#include <cmath>

#include "buildings/StepText.h"

namespace rubble {
namespace {

// Rounding comes before the sign is written, so -0.001 gives "0" and not "-0". NaN also becomes
// "0", which keeps the text a readable number.
TEST(StepText, WritesAtMostTwoDecimalsWithoutTrailingZeros) {
  const struct { float value; const char* text; } cases[] = {
      {1.5f, "1.5"}, {1.25f, "1.25"}, {1.0f, "1"}, {0.01f, "0.01"}, {0.004f, "0"},
      {-0.001f, "0"}, {2.345f, "2.35"}, {-3.5f, "-3.5"}, {45.0f, "45"}, {NAN, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatStep(c.value), c.text) << c.value;
}

// The whole text must be one finite number, apart from surrounding spaces. 1e39 is refused because
// it exceeds the largest float, about 3.4e38.
TEST(StepText, ReadsBothSeparatorsAndRefusesWhatIsNoNumber) {
  const struct { const char* text; std::optional<float> value; } cases[] = {
      {"1.5", 1.5f}, {"1,5", 1.5f}, {" 2 ", 2.0f}, {"+0,25", 0.25f}, {"-3.501", -3.501f},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1.5x", std::nullopt}, {"1.2.3", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e39", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseStep(c.text), c.value) << '"' << c.text << '"';
}

// The comparison is with v rounded to hundredths: 8.001 is written as "8" and must read back as 8.
TEST(StepText, WhatIsWrittenReadsBackAsTheRoundedValue) {
  for (float v : {0.01f, 1.25f, 1.5f, 8.001f, 150.0f, -2.75f}) {
    auto back = ParseStep(FormatStep(v));
    ASSERT_TRUE(back);
    EXPECT_NEAR(*back, std::round(v * 100) / 100, 1e-6) << v;
  }
}

}  // namespace
}  // namespace rubble
