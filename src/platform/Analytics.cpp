#include "platform/Analytics.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"

namespace rubble {
namespace {

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string EventLine(const std::string& name, const AnalyticsValues& values) {
  nlohmann::ordered_json line;
  line["time"] = UtcStamp();
  line["event"] = name;
  if (!values.empty()) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (auto& entry : values)
      std::visit([&fields, &entry](const auto& v) { fields[entry.first] = v; }, entry.second);
    line["values"] = std::move(fields);
  }
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::string logPath, std::size_t maxBytes)
    : logPath_(std::move(logPath)), maxBytes_(maxBytes) {}

void DesktopAnalytics::SendEvent(const std::string& name) { SendEvent(name, {}); }

void DesktopAnalytics::SendEvent(const std::string& name, const AnalyticsValues& values) {
  const std::string line = EventLine(name, values);
  if (!out_.is_open() && !OpenLog()) return;
  if (size_ > 0 && size_ + line.size() > maxBytes_) {
    Rotate();
    if (!out_.is_open()) return;
  }
  out_ << line;
  out_.flush();
  if (!out_) {
    WarnOnce();
    out_.close();
    return;
  }
  size_ += line.size();
}

bool DesktopAnalytics::OpenLog() {
  out_.open(logPath_, std::ios::app | std::ios::binary);
  if (!out_) {
    WarnOnce();
    out_.close();
    return false;
  }
  std::error_code error;
  auto bytes = std::filesystem::file_size(logPath_, error);
  size_ = error ? 0 : std::size_t(bytes);
  return true;
}

// Analytics never stands in the game's way: say it once and carry on.
void DesktopAnalytics::WarnOnce() {
  if (!warned_) Log::Warning("analytics: cannot write the event log " + logPath_ + "; events are dropped");
  warned_ = true;
}

void DesktopAnalytics::Rotate() {
  out_.close();
  const std::string old = logPath_ + ".1";
  if (std::rename(logPath_.c_str(), old.c_str()) != 0)
    Log::Warning("analytics: cannot move the full event log aside to " + old + "; it is started again");
  out_.open(logPath_, std::ios::trunc | std::ios::binary);
  size_ = 0;
  if (!out_) {
    WarnOnce();
    out_.close();
  }
}

std::vector<std::string> RecordingAnalytics::Lines() const {
  std::vector<std::string> lines;
  for (const Event& event : events) {
    std::string line = event.name;
    if (event.hasValues) {
      line += " {";
      for (auto& [key, value] : event.values) {
        line += key + "=";
        if (auto* number = std::get_if<std::int32_t>(&value))
          line += std::to_string(*number);
        else
          line += "'" + std::get<std::string>(value) + "'";
      }
      line += "}";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace rubble
