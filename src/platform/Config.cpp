#include "platform/Config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/AssetFolder.h"

namespace rubble {

Config Config::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("config: cannot open " + path + "; every setting takes its fallback");
    return Config();
  }
  std::stringstream text;
  text << in.rdbuf();
  return FromText(text.str(), path);
}

Config Config::FromText(std::string_view text, const std::string& origin) {
  Config config;
  auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!root.is_object()) {
    Log::Error("config: " + origin + " is not a JSON object; every setting takes its fallback");
    return config;
  }
  for (auto& [key, value] : root.items()) {
    if (value.is_string())
      config.values_[key] = value.get<std::string>();
    else if (value.is_primitive() && !value.is_null())
      config.values_[key] = value.dump();
    else
      Log::Warning("config: " + origin + ": the value of \"" + key + "\" is not a plain value; ignored");
  }
  config.loaded_ = true;
  return config;
}

std::string Config::DefaultPath() { return AssetPath("config.json"); }

std::optional<std::string> Config::GetString(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string Config::GetString(const std::string& key, const std::string& fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

}  // namespace rubble
