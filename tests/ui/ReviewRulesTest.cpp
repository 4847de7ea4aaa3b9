/*
 * Pins the moment a review falls due and the seven-day step after a completed request. The current
 * time is passed in, so no test here reads the clock.
 */
#include "ui/ReviewRules.h"

#include <gtest/gtest.h>

#include "records/GameData.h"

namespace rubble {
namespace {

// The parts must form a valid date, as the result is dereferenced unchecked. 14:31 with offset 120
// is 12:31 UTC.
DateTime At(int day, int hour, int minute, DateTimeKind kind = DateTimeKind::Utc, int offsetMinutes = 0) {
  return *DateTime::FromParts(2026, 3, day, hour, minute, 0, 0, kind, offsetMinutes);
}

TEST(ReviewRules, AReviewIsDueOnlyOnceTheNextReviewTimeHasPassed) {
  GameData data;
  data.firstLaunch = At(1, 12, 0);
  data.nextReview = At(1, 12, 30);
  EXPECT_FALSE(ReviewDue(data, At(1, 12, 10))) << "a fresh record waits its half hour";
  EXPECT_FALSE(ReviewDue(data, At(1, 12, 30)));
  EXPECT_TRUE(ReviewDue(data, At(1, 12, 31)));
  // The same instant written in a local zone two hours ahead.
  EXPECT_FALSE(ReviewDue(data, At(1, 14, 29, DateTimeKind::Local, 120)));
  EXPECT_TRUE(ReviewDue(data, At(1, 14, 31, DateTimeKind::Local, 120)));
}

TEST(ReviewRules, ACompletedRequestMovesTheNextReviewExactlySevenDays) {
  GameData data;
  // 12:30 at offset 180 is 09:30 UTC, hence the limits 9:29 and 9:31 below.
  data.nextReview = At(1, 12, 30, DateTimeKind::Local, 180);
  PostponeReview(data);
  EXPECT_EQ(data.nextReview, At(8, 12, 30, DateTimeKind::Local, 180));
  EXPECT_FALSE(ReviewDue(data, At(8, 9, 29)));
  EXPECT_TRUE(ReviewDue(data, At(8, 9, 31)));
}

}  // namespace
}  // namespace rubble
