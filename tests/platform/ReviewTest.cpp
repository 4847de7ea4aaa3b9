#include "platform/Review.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace rubble {
namespace {

TEST(DesktopReview, AGrantedFlowShowsTheRatingPanelOncePerRun) {
  DesktopReview review("https://example.org/project");
  for (int round = 0; round < 2; ++round) {
    ReviewRequestResult granted;
    review.RequestReviewFlow([&](const ReviewRequestResult& result) { granted = result; });
    ASSERT_EQ(granted.errorCode, 0);
    review.LaunchReviewFlow(granted);
    EXPECT_EQ(review.PanelShown(), round == 0) << "round " << round;
    review.Answer(9);
  }
  EXPECT_EQ(review.stars(), 5) << "an answer is kept within 0 to 5 stars";
  EXPECT_EQ(review.projectPageUrl(), "https://example.org/project");
}

TEST(DesktopReview, AFlowThatWasNotGrantedShowsNothing) {
  LogCapture log;
  DesktopReview review("https://example.org/project");
  review.LaunchReviewFlow(ReviewRequestResult{0, 41});
  review.LaunchReviewFlow(ReviewRequestResult{3, 0});
  EXPECT_FALSE(review.PanelShown());
  EXPECT_TRUE(log.Contains("review: a flow that was not granted"));
}

}  // namespace
}  // namespace rubble
