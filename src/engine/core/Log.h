#pragma once
// The engine's log. One process-wide list of sinks; the default sink writes to stderr.
// Tests install a LogCapture to read what was written. Single-threaded like the rest of
// the engine, but writing is guarded so that a helper thread's line never tears.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are dropped before they reach any sink (default: Info).
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  // Silences the stderr sink (the headless runner keeps stdout clean for its summary).
  static void SetConsoleEnabled(bool enabled);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every line written while it lives; the console keeps printing unless muted.
// A live capture also marks the errors written meanwhile as expected: the test suites fail
// a test that logs an error while no capture lives (tests/support/UnexpectedErrors.h).
class LogCapture {
 public:
  explicit LogCapture(bool muteConsole = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  std::vector<std::string> Texts() const;
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }
  // How many captures live now (any thread).
  static int LiveCount();

 private:
  std::vector<LogLine> lines_;
  int sinkId_;
  bool restoreConsole_;
};

}  // namespace rubble
