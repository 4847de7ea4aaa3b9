#pragma once
// When the game asks the review service for a review, and how a completed request moves the
// next date on. The game asks once the current time has passed the record's `nextReview`
// (half an hour of the first start, then a week after each completed request), so a player
// is asked only after spending a while with the game and never more than once a week.
#include "records/DateTime.h"

namespace rubble {

class GameData;

inline constexpr double kReviewIntervalSeconds = 7 * 24 * 3600.0;

// True when `now` is later than the record's nextReview (both compared as universal time).
bool ReviewDue(const GameData& data, const DateTime& now);
// A completed request, with or without an error: nextReview moves exactly 7 days later.
void PostponeReview(GameData& data);

}  // namespace rubble
