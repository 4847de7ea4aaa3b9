/*
 * Tells whether the review date has passed and moves it on; saving the record is the caller's
 * task.
 */
#include "ui/ReviewRules.h"

#include "records/GameData.h"

namespace rubble {

bool ReviewDue(const GameData& data, const DateTime& now) {
  return now.UniversalTicks() > data.nextReview.UniversalTicks();
}

void PostponeReview(GameData& data) { data.nextReview = data.nextReview.AddSeconds(kReviewIntervalSeconds); }

}  // namespace rubble
