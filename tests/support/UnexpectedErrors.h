#pragma once
// Fails a test that logs an error it did not expect. A test expects errors by holding a
// LogCapture (engine/core/Log.h) while they are written, and usually checks them with
// Contains(); an error line written while no capture lives fails the running test with the
// line's text. Installed for every test program by tests/support/TestMain.cpp.
//
// A fixture whose set-up makes an error on purpose in every test (a game-flow controller
// built without levels reports it at Start) declares it once with ExpectErrorsContaining;
// the declaration ends with the test.
#include <gtest/gtest.h>

#include <string>

namespace rubble::testing {

// Errors whose text contains `fragment` are expected until the running test ends.
void ExpectErrorsContaining(std::string fragment);

class UnexpectedErrors : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;

 private:
  int sinkId_ = 0;
};

}  // namespace rubble::testing
