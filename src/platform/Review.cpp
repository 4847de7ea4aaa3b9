#include "platform/Review.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace rubble {

void DesktopReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
  ReviewRequestResult result;
  result.flowId = nextFlowId_++;
  grantedFlowId_ = result.flowId;
  if (done) done(result);
}

void DesktopReview::LaunchReviewFlow(const ReviewRequestResult& flow) {
  if (flow.errorCode != 0 || flow.flowId != grantedFlowId_) {
    Log::Warning("review: a flow that was not granted cannot be launched; nothing is shown");
    return;
  }
  grantedFlowId_ = 0;
  if (shownThisRun_) return;
  shownThisRun_ = true;
  panelShown_ = true;
}

void DesktopReview::Answer(int stars) {
  if (!panelShown_) return;
  stars_ = std::clamp(stars, 0, 5);
  panelShown_ = false;
}

void RecordingReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
  ++requests;
  pending_.push_back(std::move(done));
}

void RecordingReview::LaunchReviewFlow(const ReviewRequestResult& flow) { launchedFlows.push_back(flow.flowId); }

bool RecordingReview::CompletePending(int errorCode) {
  if (pending_.empty()) return false;
  auto done = std::move(pending_.front());
  pending_.erase(pending_.begin());
  ReviewRequestResult result;
  result.errorCode = errorCode;
  result.flowId = errorCode == 0 ? requests : 0;
  if (done) done(result);
  return true;
}

}  // namespace rubble
