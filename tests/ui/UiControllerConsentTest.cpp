/*
 * Follows the consent question from being raised to being stored, and the review prompt from its
 * check to its launch. An answer swaps the question for a result panel; closing that panel stores
 * the record, shows a banner that was waiting and runs the advert policy. Stored() reads back what
 * was saved, which tells a changed record from a stored one. Review requests stay pending until a
 * test completes them, so the state in between can be checked.
 */
#include <gtest/gtest.h>

#include "ui/ServicesFixture.h"

namespace rubble {
namespace {

// Leaves GDPRCheck as a new record has it, which is true, so the question is open when a test
// begins.
struct Consent : ::testing::Test, testing::ServicesFixture {};

TEST_F(Consent, AnAnswerIsStoredWhenItsResultPanelClosesNotBefore) {
  struct Case {
    void (UiController::*answer)();
    const char* event;
    bool consent;
  };
  for (const Case& c : {Case{&UiController::ConsentYes, "gdpr_yes", true}, Case{&UiController::ConsentNo, "gdpr_no", false}}) {
    // Reopens and stores the question for each round. Without it the second round would find
    // GDPRCheck already stored as false by the first.
    ui->WithdrawConsent();
    // Drops the previous round's events, as the list is compared whole.
    records.analytics.events.clear();
    (ui->*c.answer)();
    const Ref<GameObject>& result = c.consent ? ui->GDPRYesPanel : ui->GDPRNoPanel;
    EXPECT_FALSE(Shown(ui->GDPRPanel));
    EXPECT_TRUE(Shown(result));
    EXPECT_TRUE(Stored().GDPRCheck) << c.event << ": not stored until the result panel closes";
    ui->CloseConsentResult();
    EXPECT_FALSE(Shown(result));
    EXPECT_FALSE(Stored().GDPRCheck) << c.event;
    EXPECT_EQ(Stored().GDPRConsentValue, c.consent) << c.event;
    EXPECT_EQ(records.analytics.Names(), std::vector<std::string>{c.event});
  }
}

TEST_F(Consent, ABannerDueWhileTheQuestionWasOpenFollowsTheAnswer) {
  ui->ShowTopBanner();  // as the level panel opens
  EXPECT_TRUE(Shown(ui->GDPRPanel));
  EXPECT_FALSE(ads.bannerShown);
  EXPECT_TRUE(ui->bannerAfterConsent);
  // A refusal settles the question as well, so the banner follows either answer.
  ui->ConsentNo();
  ui->CloseConsentResult();
  EXPECT_TRUE(ads.bannerShown);
  EXPECT_FALSE(ui->bannerAfterConsent);
  EXPECT_EQ(ads.Count("show 16"), 1);
}

TEST_F(Consent, ClosingAResultRunsTheAdvertPolicyAndScrollsNothingWithoutAnOptionsPanel) {
  GrantPermit();
  ui->data->AdsCount = 10;
  ads.loaded = true;
  ui->ApplyInterstitialPolicy();  // due, question open: the question instead
  ASSERT_TRUE(Shown(ui->GDPRPanel));
  // The count is still 10 and the permit unused, because the question took the advert's place.
  // Closing the result therefore shows the advert without a further policy call.
  ui->ConsentYes();
  ui->CloseConsentResult();
  EXPECT_EQ(ads.Count("show 3"), 1) << "the answered question lets the due advert through";
}

TEST_F(Consent, LearnMoreOpensTheNetworksPolicyAndLeavesTheQuestionOpen) {
  ui->ShowTopBanner();
  ui->ConsentLearnMore();
  EXPECT_EQ(browser.opened, std::vector<std::string>{"https://example.org/ad-privacy"});
  EXPECT_TRUE(Shown(ui->GDPRPanel));
  EXPECT_TRUE(ui->data->GDPRCheck);
  EXPECT_FALSE(ui->data->GDPRConsentValue);
  EXPECT_EQ(records.analytics.Names(), std::vector<std::string>{"gdpr_learn_more"});
}

TEST_F(Consent, WithdrawingRaisesTheQuestionAgainAndADueAdvertAsksInsteadOfShowing) {
  ui->ConsentYes();
  ui->CloseConsentResult();
  ui->WithdrawConsent();
  EXPECT_TRUE(Shown(ui->GDPRPanel));
  EXPECT_TRUE(Stored().GDPRCheck) << "a withdrawal is stored at once";
  EXPECT_TRUE(Stored().GDPRConsentValue) << "the old answer stays until a new one";
  // Hidden by hand, so that the panel seen at the end must come from the due advert.
  ui->GDPRPanel->SetActive(false);
  GrantPermit();
  ui->data->AdsCount = 10;
  ads.loaded = true;
  ui->ApplyInterstitialPolicy();
  EXPECT_TRUE(Shown(ui->GDPRPanel));
  EXPECT_EQ(ads.Count("show 3"), 0);
}

TEST_F(Consent, TheButtonsAreBoundWithTheOptionsPanelsWithdrawButtonFoundByName) {
  ui->OptionPanel = &Hidden("OptionPanel");
  GameObject& scroll = world.scene.CreateObject("OptionsScroll", &ui->OptionPanel->transform());
  // Sits two levels below the inactive options panel and is assigned to no field, so the wiring
  // has to find it by name among inactive objects.
  Button& withdraw = MakeButton("WithdrawMyConsentBtn", &scroll);
  ui->GDPRYesBtn = &MakeButton("GDPRYesBtn", ui->GDPRPanel.get());
  ui->GDPRCloseOneBtn = &MakeButton("GDPRCloseOneBtn", ui->GDPRYesPanel.get());
  ui->privacyPolicyBtn = &MakeButton("privacyPolicyBtn");
  ui->freeVPNBtn = &MakeButton("freeVPNBtn");
  // Runs after the button fields are set, since it binds the buttons they hold at that moment.
  ui->WireServiceButtons();
  ui->OptionPanel->SetActive(true);
  withdraw.Click();
  ASSERT_TRUE(Shown(ui->GDPRPanel));
  ui->GDPRYesBtn->Click();
  EXPECT_TRUE(Shown(ui->GDPRYesPanel));
  ui->GDPRCloseOneBtn->Click();
  EXPECT_FALSE(Shown(ui->GDPRYesPanel));
  EXPECT_TRUE(Stored().GDPRConsentValue);
  ui->privacyPolicyBtn->Click();
  ui->freeVPNBtn->Click();
  EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/partner"}));
  // The whole list is compared, so the withdraw and close clicks are shown to log no event.
  EXPECT_EQ(records.analytics.Names(), (std::vector<std::string>{"gdpr_yes", "open_privacy_policy", "open_free_vpn"}));
}

struct ReviewPrompt : ::testing::Test, testing::ServicesFixture {};

TEST_F(ReviewPrompt, AFreshRecordIsNotAskedAndADueOneIsAskedWithoutLaunchAtStart) {
  ui->RequestReviewCheck(false);
  EXPECT_EQ(review.requests, 0) << "a new record waits half an hour";
  // A minute in the past makes the review due now.
  ui->data->nextReview = DateTime::Now().AddSeconds(-60);
  const DateTime before = ui->data->nextReview;
  ui->RequestReviewCheck(false);
  ASSERT_EQ(review.requests, 1);
  // The request completes, but with false passed above it neither launches the flow nor moves the
  // date.
  review.CompletePending();
  EXPECT_TRUE(review.launchedFlows.empty());
  EXPECT_EQ(ui->data->nextReview, before);
}

TEST_F(ReviewPrompt, OnTheWayBackToTheMenuACompletedRequestLaunchesAndMovesTheDateSevenDays) {
  // 0 is a successful request and 7 a failed one. Only success launches the flow, while the date
  // moves in both rounds, so a failure also waits a week.
  for (int error : {0, 7}) {
    ui->data->nextReview = DateTime::Now().AddSeconds(-60);
    const DateTime expected = ui->data->nextReview.AddSeconds(7 * 24 * 3600.0);
    // Launches add up over the rounds, so the growth is compared, not the total.
    const std::size_t launched = review.launchedFlows.size();
    ui->RequestReviewCheck(true);
    EXPECT_EQ(ui->data->nextReview.ticks, expected.ticks - 7 * 24 * 3600 * DateTime::kTicksPerSecond)
        << "nothing moves before the request completes";
    review.CompletePending(error);
    EXPECT_EQ(review.launchedFlows.size(), launched + (error == 0 ? 1 : 0)) << "error " << error;
    EXPECT_EQ(ui->data->nextReview, expected) << "error " << error;
    EXPECT_FALSE(ui->ReviewConditionHolds());
  }
}

}  // namespace
}  // namespace rubble
