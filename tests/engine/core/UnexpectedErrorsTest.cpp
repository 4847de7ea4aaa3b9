// The listener every test program runs with (tests/support/UnexpectedErrors.h).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/UnexpectedErrors.h"

namespace rubble {
namespace {

TEST(UnexpectedErrors, AnErrorNoCaptureExpectedFailsTheTestWithItsText) {
  EXPECT_NONFATAL_FAILURE(Log::Error("physics: the world fell apart"), "physics: the world fell apart");
}

TEST(UnexpectedErrors, ErrorsWrittenWhileACaptureLivesAndWarningsPass) {
  LogCapture log;
  Log::Error("records: expected here");
  EXPECT_TRUE(log.Contains("expected here"));
  Log::Warning("records: a warning never fails a test");
}

TEST(UnexpectedErrors, TheExpectationEndsWithTheCapture) {
  { LogCapture log; }
  EXPECT_EQ(LogCapture::LiveCount(), 0);
  EXPECT_NONFATAL_FAILURE(Log::Error("ui: after the capture"), "ui: after the capture");
}

TEST(UnexpectedErrors, AFixtureMayDeclareAnErrorItMakesInEveryTest) {
  testing::ExpectErrorsContaining("ui: the LvlList is empty");
  Log::Error("ui: the LvlList is empty; the start button is disabled");
  EXPECT_NONFATAL_FAILURE(Log::Error("ui: something else"), "something else");
}

}  // namespace
}  // namespace rubble
