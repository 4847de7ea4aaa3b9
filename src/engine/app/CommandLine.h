#pragma once
// The program's options: a table of known options (name, whether it takes a value, whether it
// may repeat, help text) checked against argv. Values come as "--name value" or "--name=value".
// Options such as "--tap X,Y@FRAME" or "--detonate@FRAME" keep their text for the caller.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

struct OptionSpec {
  std::string name;       // without the leading dashes, e.g. "frames"; may end in "@" for "--name@VALUE"
  std::string valueName;  // empty for a flag
  std::string help;
  bool repeatable = false;
  int values = 1;  // for an option with a value: how many arguments it takes ("--name N FILE" is 2)
};

class CommandLine {
 public:
  explicit CommandLine(std::vector<OptionSpec> specs) : specs_(std::move(specs)) {}

  // False (with error() set) on an unknown option, a missing value or a repeated single option.
  bool Parse(int argc, const char* const* argv);
  const std::string& error() const { return error_; }

  bool Has(std::string_view name) const;
  std::optional<std::string> Value(std::string_view name) const;
  std::vector<std::string> Values(std::string_view name) const;
  // Every argument of an option that takes several ("--export-building N FILE": {N, FILE}).
  std::vector<std::string> Arguments(std::string_view name) const;
  // Whole number value; nullopt when absent; error() set and nullopt when malformed.
  std::optional<long> Integer(std::string_view name);

  std::string Usage(std::string_view program) const;

 private:
  const OptionSpec* Find(std::string_view name) const;
  std::vector<OptionSpec> specs_;
  std::vector<std::pair<std::string, std::string>> given_;
  std::vector<std::pair<std::string, std::vector<std::string>>> arguments_;  // options with several values
  std::string error_;
};

}  // namespace rubble
