#include "buildings/StepText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rubble {

std::string FormatStep(float value) {
  if (!std::isfinite(value)) return "0";
  double rounded = std::round(double(value) * 100.0) / 100.0;
  if (rounded == 0) rounded = 0;  // no "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", rounded);
  std::string out(text);
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

std::optional<float> ParseStep(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text.size() > 32) return std::nullopt;
  std::string normal(text);
  for (char& c : normal)
    if (c == ',') c = '.';
  if (normal.front() == '+') normal.erase(0, 1);
  float value = 0;
  auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (error != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace rubble
