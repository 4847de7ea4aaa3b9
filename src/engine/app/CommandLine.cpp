#include "engine/app/CommandLine.h"

#include <charconv>

namespace rubble {

const OptionSpec* CommandLine::Find(std::string_view name) const {
  for (const auto& spec : specs_)
    if (spec.name == name) return &spec;
  return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.size() < 3 || arg.substr(0, 2) != "--") {
      error_ = "unexpected argument '" + std::string(arg) + "'";
      return false;
    }
    arg.remove_prefix(2);
    std::string name, value;
    bool hasValue = false;
    if (size_t at = arg.find('@'); at != std::string_view::npos && Find(std::string(arg.substr(0, at + 1)))) {
      name = std::string(arg.substr(0, at + 1));
      value = std::string(arg.substr(at + 1));
      hasValue = true;
    } else if (size_t eq = arg.find('='); eq != std::string_view::npos) {
      name = std::string(arg.substr(0, eq));
      value = std::string(arg.substr(eq + 1));
      hasValue = true;
    } else {
      name = std::string(arg);
    }
    const OptionSpec* spec = Find(name);
    if (!spec) {
      error_ = "unknown option '--" + name + "'";
      return false;
    }
    bool wantsValue = !spec->valueName.empty();
    if (wantsValue && !hasValue) {
      if (i + 1 >= argc) {
        error_ = "option '--" + name + "' needs " + spec->valueName;
        return false;
      }
      value = argv[++i];
    } else if (!wantsValue && hasValue) {
      error_ = "option '--" + name + "' takes no value";
      return false;
    }
    if (!spec->repeatable && Has(name)) {
      error_ = "option '--" + name + "' given twice";
      return false;
    }
    if (wantsValue && spec->values > 1) {
      std::vector<std::string> all{value};
      while (int(all.size()) < spec->values) {
        if (i + 1 >= argc) {
          error_ = "option '--" + name + "' needs " + spec->valueName;
          return false;
        }
        all.emplace_back(argv[++i]);
      }
      arguments_.emplace_back(name, std::move(all));
    }
    given_.emplace_back(name, value);
  }
  return true;
}

bool CommandLine::Has(std::string_view name) const {
  for (const auto& g : given_)
    if (g.first == name) return true;
  return false;
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
  for (const auto& g : given_)
    if (g.first == name) return g.second;
  return std::nullopt;
}

std::vector<std::string> CommandLine::Values(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& g : given_)
    if (g.first == name) values.push_back(g.second);
  return values;
}

std::vector<std::string> CommandLine::Arguments(std::string_view name) const {
  for (const auto& [option, values] : arguments_)
    if (option == name) return values;
  if (auto value = Value(name)) return {*value};
  return {};
}

std::optional<long> CommandLine::Integer(std::string_view name) {
  auto text = Value(name);
  if (!text) return std::nullopt;
  long value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size()) {
    error_ = "option '--" + std::string(name) + "' needs a whole number, not '" + *text + "'";
    return std::nullopt;
  }
  return value;
}

std::string CommandLine::Usage(std::string_view program) const {
  std::string text = "usage: " + std::string(program) + " [options]\n\noptions:\n";
  for (const auto& spec : specs_) {
    std::string left = "  --" + spec.name;
    if (!spec.valueName.empty()) left += (spec.name.ends_with("@") ? "" : " ") + spec.valueName;
    if (left.size() < 28) left.resize(28, ' ');
    else left += "  ";
    text += left + spec.help + "\n";
  }
  return text;
}

}  // namespace rubble
