#include "support/UnexpectedErrors.h"

#include "engine/core/Log.h"

#include <mutex>
#include <vector>

namespace rubble::testing {
namespace {

struct Expected {
  std::mutex mutex;
  std::vector<std::string> fragments;

  bool Covers(const std::string& text) {
    std::lock_guard lock(mutex);
    for (const std::string& fragment : fragments)
      if (text.find(fragment) != std::string::npos) return true;
    return false;
  }
};

Expected& ExpectedErrors() {
  static Expected expected;
  return expected;
}

}  // namespace

void ExpectErrorsContaining(std::string fragment) {
  std::lock_guard lock(ExpectedErrors().mutex);
  ExpectedErrors().fragments.push_back(std::move(fragment));
}

void UnexpectedErrors::OnTestStart(const ::testing::TestInfo&) {
  sinkId_ = Log::AddSink([](const LogLine& line) {
    if (line.level != LogLevel::Error || LogCapture::LiveCount() > 0) return;
    if (ExpectedErrors().Covers(line.text)) return;
    ADD_FAILURE() << "an error was logged that the test did not expect: \"" << line.text
                  << "\" (hold a LogCapture where the error is expected, and check it)";
  });
}

void UnexpectedErrors::OnTestEnd(const ::testing::TestInfo&) {
  Log::RemoveSink(sinkId_);
  sinkId_ = 0;
  std::lock_guard lock(ExpectedErrors().mutex);
  ExpectedErrors().fragments.clear();
}

}  // namespace rubble::testing
