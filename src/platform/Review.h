#pragma once
// The in-app review service: the game asks for a review flow, which completes later with an
// error code or the flow's information, then may launch the flow with that information; the
// service alone decides whether anything is shown to the player. Every call and every
// completion happens on the game's thread.
#include <functional>
#include <string>
#include <vector>

namespace rubble {

struct ReviewRequestResult {
  int errorCode = 0;  // 0: no error, `flowId` is valid
  int flowId = 0;
};

class Review {
 public:
  virtual ~Review() = default;
  // Asks for a review flow; `done` runs once with the result (possibly before this returns).
  virtual void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) = 0;
  // Launches the flow of a successful request.
  virtual void LaunchReviewFlow(const ReviewRequestResult& flow) = 0;
};

// The desktop review flow: a launched flow shows a small panel (drawn by the game's review
// view) asking for a rating, with a link to the project page. It is shown at most once per
// run, as a platform would not pester the player either. Requests complete at once.
class DesktopReview final : public Review {
 public:
  explicit DesktopReview(std::string projectPageUrl) : projectPageUrl_(std::move(projectPageUrl)) {}

  void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) override;
  void LaunchReviewFlow(const ReviewRequestResult& flow) override;

  // ---- What the review view reads and does ----
  bool PanelShown() const { return panelShown_; }
  // The player's answer: 1 to 5 stars, or 0 for "not now". Closes the panel.
  void Answer(int stars);
  int stars() const { return stars_; }
  const std::string& projectPageUrl() const { return projectPageUrl_; }

 private:
  std::string projectPageUrl_;
  int nextFlowId_ = 1;
  int grantedFlowId_ = 0;
  bool panelShown_ = false;
  bool shownThisRun_ = false;
  int stars_ = 0;
};

// The review service for tests: records requests and launches; requests complete only when
// the test says so, with the error code it chooses.
class RecordingReview final : public Review {
 public:
  void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) override;
  void LaunchReviewFlow(const ReviewRequestResult& flow) override;

  // Completes the oldest pending request; false when none is pending.
  bool CompletePending(int errorCode = 0);

  int requests = 0;
  std::vector<int> launchedFlows;

 private:
  std::vector<std::function<void(const ReviewRequestResult&)>> pending_;
};

}  // namespace rubble
