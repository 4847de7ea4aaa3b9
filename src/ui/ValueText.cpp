#include "ui/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rubble {

namespace {

// "-0.00" and "-0" read as zero: a value that rounds to zero shows without a sign.
std::string WithoutNegativeZero(std::string text) {
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.,") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

std::string GeneralNumber(float value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
  char text[48];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

std::string GroupedTwoDecimals(float value) {
  if (!std::isfinite(value)) return GeneralNumber(value);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", double(value));
  std::string plain(text);
  const bool negative = plain[0] == '-';
  if (negative) plain.erase(0, 1);
  size_t point = plain.find('.');
  std::string whole = plain.substr(0, point), grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  std::string shown(negative ? 1 : 0, '-');
  shown += grouped;
  shown += plain.substr(point);
  return WithoutNegativeZero(std::move(shown));
}

std::string AtMostTwoDecimals(float value) {
  if (!std::isfinite(value)) return GeneralNumber(value);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", double(value));
  std::string shown(text);
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return WithoutNegativeZero(shown);
}

}  // namespace rubble
