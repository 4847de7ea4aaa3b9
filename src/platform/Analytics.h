#pragma once
// The analytics service: named events, optionally with a dictionary of named values (each a
// 32-bit integer or a text). Fire-and-forget: a failed send is ignored, never retried.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace rubble {

using AnalyticsValue = std::variant<std::int32_t, std::string>;
using AnalyticsValues = std::map<std::string, AnalyticsValue>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void SendEvent(const std::string& name) = 0;
  virtual void SendEvent(const std::string& name, const AnalyticsValues& values) = 0;
};

// Appends one JSON object per event to a local log file ("JSON lines"), in this key order:
// {"time":"2026-12-29T22:13:00Z","event":"lvl_statistic","values":{"lvlIndex":3}}
// ("values" only when the event has some). Handing the log on is the platform's business;
// the game sends nothing anywhere. The log is bounded: when a line would take it past
// `maxBytes` it becomes "<log>.1" (replacing the older one) and a new log is begun.
class DesktopAnalytics : public Analytics {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 1024 * 1024;

  explicit DesktopAnalytics(std::string logPath, std::size_t maxBytes = kDefaultMaxBytes);
  void SendEvent(const std::string& name) override;
  void SendEvent(const std::string& name, const AnalyticsValues& values) override;

 private:
  bool OpenLog();
  void Rotate();
  void WarnOnce();

  std::string logPath_;
  std::size_t maxBytes_;
  std::size_t size_ = 0;  // bytes in the open log
  std::ofstream out_;
  bool warned_ = false;
};

// Analytics for tests: keeps every event in order.
class RecordingAnalytics : public Analytics {
 public:
  struct Event {
    std::string name;
    AnalyticsValues values;
    bool hasValues = false;
  };

  void SendEvent(const std::string& name) override { events.push_back({name, {}, false}); }
  void SendEvent(const std::string& name, const AnalyticsValues& values) override {
    events.push_back({name, values, true});
  }
  // Each event as one line, its values typed: "lvl_statistic {lvlIndex=1}" for a number,
  // "lvl_statistic_type {lvlIndex='base'}" for a text, the bare name when sent without values.
  std::vector<std::string> Lines() const;
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& event : events) names.push_back(event.name);
    return names;
  }

  std::vector<Event> events;
};

}  // namespace rubble
