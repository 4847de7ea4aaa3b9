/*
 * Gathers fields as a key and ready JSON text, then joins them into one object. Each typed Set
 * converts its value and passes it to SetRaw, so ToJson has only the keys left to quote.
 */
#include "engine/app/RunSummary.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rubble {
namespace {

std::string Quote(std::string_view text) {
  std::string out = "\"";
  // Read as unsigned so that UTF-8 bytes from 0x80 up cannot be negative, which would send them
  // into the control character branch; they are copied unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace

void RunSummary::SetRaw(std::string_view key, std::string json) {
  // Setting a, b and then a again leaves a first, with the new value.
  for (auto& field : fields_)
    if (field.first == key) {
      field.second = std::move(json);
      return;
    }
  fields_.emplace_back(std::string(key), std::move(json));
}

void RunSummary::Set(std::string_view key, long long value) { SetRaw(key, std::to_string(value)); }

namespace {
std::string NumberJson(double value) {
  // JSON has no NaN or infinity.
  if (!std::isfinite(value)) return "null";
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : "null";
}
}  // namespace

void RunSummary::Set(std::string_view key, double value) { SetRaw(key, NumberJson(value)); }

void RunSummary::Set(std::string_view key, std::initializer_list<double> values) {
  std::string json = "[";
  for (double value : values) {
    // Longer than the opening bracket means a number came before: 1 and 2.5 give [1,2.5], no
    // values give [].
    if (json.size() > 1) json += ',';
    json += NumberJson(value);
  }
  SetRaw(key, json + "]");
}

void RunSummary::Set(std::string_view key, std::string_view text) { SetRaw(key, Quote(text)); }
void RunSummary::Set(std::string_view key, bool value) { SetRaw(key, value ? "true" : "false"); }

std::string RunSummary::ToJson() const {
  std::string out = "{";
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (i) out += ",";
    out += Quote(fields_[i].first) + ":" + fields_[i].second;
  }
  return out + "}";
}

}  // namespace rubble
