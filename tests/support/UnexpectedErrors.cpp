#include "support/UnexpectedErrors.h"

#include "engine/core/Log.h"

namespace rubble::testing {

void UnexpectedErrors::OnTestStart(const ::testing::TestInfo&) {
  sinkId_ = Log::AddSink([](const LogLine& line) {
    if (line.level != LogLevel::Error || LogCapture::LiveCount() > 0) return;
    ADD_FAILURE() << "an error was logged that the test did not expect: \"" << line.text
                  << "\" (hold a LogCapture where the error is expected, and check it)";
  });
}

void UnexpectedErrors::OnTestEnd(const ::testing::TestInfo&) {
  Log::RemoveSink(sinkId_);
  sinkId_ = 0;
}

}  // namespace rubble::testing
