#pragma once
// The one-line JSON object the headless runner prints last. Fields keep the order in which
// they were first set; numbers are printed in their shortest exact form.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rubble {

class RunSummary {
 public:
  void Set(std::string_view key, long long value);
  void Set(std::string_view key, double value);
  void Set(std::string_view key, std::string_view text);
  void Set(std::string_view key, bool value);
  // An array of numbers (a position, angles).
  void Set(std::string_view key, std::initializer_list<double> values);
  std::string ToJson() const;

 private:
  void SetRaw(std::string_view key, std::string json);
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace rubble
