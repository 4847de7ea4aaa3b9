#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace rubble {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  LogLevel minimum = LogLevel::Info;
  bool console = true;
  int liveCaptures = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(state.mutex);
    if (level < state.minimum) return;
    if (state.console) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
    sinks.reserve(state.sinks.size());
    for (auto& entry : state.sinks) sinks.push_back(entry.second);
  }
  // Sinks run outside the lock so that a sink may itself log or remove sinks.
  LogLine line{level, std::string(text)};
  for (auto& sink : sinks) sink(line);
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimum = level;
}

LogLevel Log::MinimumLevel() {
  std::lock_guard lock(State().mutex);
  return State().minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture(bool muteConsole) {
  {
    std::lock_guard lock(State().mutex);
    restoreConsole_ = State().console;
    if (muteConsole) State().console = false;
    ++State().liveCaptures;
  }
  sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId_);
  Log::SetConsoleEnabled(restoreConsole_);
  std::lock_guard lock(State().mutex);
  --State().liveCaptures;
}

int LogCapture::LiveCount() {
  std::lock_guard lock(State().mutex);
  return State().liveCaptures;
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  for (const auto& line : lines_) texts.push_back(line.text);
  return texts;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace rubble
