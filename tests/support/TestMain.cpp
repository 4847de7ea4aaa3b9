// The entry point of every test program: GoogleTest with the listener that fails a test on
// an error it did not expect (support/UnexpectedErrors.h).
#include <gtest/gtest.h>

#include "support/UnexpectedErrors.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new rubble::testing::UnexpectedErrors);
  return RUN_ALL_TESTS();
}
