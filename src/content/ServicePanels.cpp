// The panels of the game's services: the privacy-policy and partner links on the menu, the
// consent question and its two results, the age gate, the house advert's card and banner and
// the review prompt. Built under the canvas after the screens, so they cover them.
#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTheme.h"
#include "ui/AgeController.h"
#include "ui/HouseAdView.h"
#include "ui/ReviewView.h"

namespace rubble {

using namespace panels;

namespace {

// A modal panel in the middle of the screen with a heading and a body text.
GameObject& Dialog(Scene& scene, const std::string& name, GameObject& canvas, Vector2 size, const std::string& head,
                   const std::string& body, float bodyHeight) {
  Panel& panel = MakePanel(scene, name, canvas, {{0.5f, 0.5f}, size, {0, 0}}, true);
  GameObject& box = panel.gameObject();
  MakeLabel(scene, name + "Head", box, {{0.5f, 1}, {size.x - 80, 90}, {0, -30}}, head, UiTheme::kFontLarge);
  if (!body.empty())
    MakeLabel(scene, name + "Body", box, {{0.5f, 1}, {size.x - 100, bodyHeight}, {0, -130}}, body, UiTheme::kFontBody);
  box.SetActive(false);
  return box;
}

void BuildMenuLinks(Scene& scene, UiController& ui) {
  if (!ui.MenuPanel) return;
  GameObject& menu = *ui.MenuPanel;
  ui.privacyPolicyBtn = &MakeButton(scene, "privacyPolicyBtn", menu, {{0, 0}, {540, 84}, {60, 30}}, "PrivacyPolicy");
  ui.freeVPNBtn = &MakeButton(scene, "freeVPNBtn", menu, {{0, 0}, {420, 84}, {630, 30}}, "PartnerOffer");
}

void BuildConsent(Scene& scene, GameObject& canvas, UiController& ui) {
  GameObject& question = Dialog(scene, "GDPRPanel", canvas, {1500, 640}, "ConsentHead", "ConsentBody", 260);
  ui.GDPRYesBtn = &MakeButton(scene, "GDPRYesBtn", question, {{1, 0}, {440, 110}, {-50, 50}}, "ConsentYes",
                              Icon::Check, ButtonStyle::Primary);
  ui.GDPRNoBtn = &MakeButton(scene, "GDPRNoBtn", question, {{0.5f, 0}, {440, 110}, {0, 50}}, "ConsentNo");
  ui.GDPRLearnMoreBtn =
      &MakeButton(scene, "GDPRLearnMoreBtn", question, {{0, 0}, {440, 110}, {50, 50}}, "ConsentLearnMore");
  ui.GDPRPanel = &question;

  GameObject& yes = Dialog(scene, "GDPRYesPanel", canvas, {1300, 480}, "ConsentYesHead", "ConsentYesBody", 170);
  ui.GDPRCloseOneBtn = &MakeButton(scene, "GDPRCloseOneBtn", yes, {{0.5f, 0}, {400, 104}, {0, 40}}, "ButtonClose",
                                   Icon::Close, ButtonStyle::Primary);
  ui.GDPRYesPanel = &yes;
  GameObject& no = Dialog(scene, "GDPRNoPanel", canvas, {1300, 480}, "ConsentNoHead", "ConsentNoBody", 170);
  ui.GDPRCloseTwoBtn = &MakeButton(scene, "GDPRCloseTwoBtn", no, {{0.5f, 0}, {400, 104}, {0, 40}}, "ButtonClose",
                                   Icon::Close, ButtonStyle::Primary);
  ui.GDPRNoPanel = &no;
}

void BuildAgeGate(Scene& scene, GameObject& canvas, UiController& ui) {
  GameObject& panel = Dialog(scene, "AgePanel", canvas, {1100, 640}, "AgeHead", "AgeBody", 70);
  GameObject& fieldObject = scene.CreateObject("InputFieldAge", &panel.transform());
  fieldObject.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {360, 100}, {0, 10});
  auto& field = fieldObject.AddComponent<InputField>();
  field.contentType = InputContentType::Integer;
  field.characterLimit = 3;
  field.placeholderKey = "AgeInputPlaceholder";
  MakeLabel(scene, "AgeInvalidHint", panel, {{0.5f, 0.5f}, {1000, 50}, {0, -70}}, "AgeInvalid", UiTheme::kFontSmall)
      .gameObject()
      .SetActive(false);
  Button& accept =
      MakeButton(scene, "AgeAcceptBtn", panel, {{1, 0}, {420, 110}, {-50, 50}}, "", std::nullopt, ButtonStyle::Primary);
  MakeLabel(scene, "AgeAcceptBtnText", accept.gameObject(), {{0.5f, 0.5f}, {400, 100}, {0, 0}}, "AgeAccept",
            UiTheme::kFontBody);
  MakeButton(scene, "PrivacyPolicyBtn", panel, {{0, 0}, {420, 110}, {50, 50}}, "PrivacyPolicy");
  auto& gate = panel.AddComponent<AgeController>();
  gate.uiControllerScript = &ui;
  gate.okClick = ui.okClick;
  ui.AgePanel = &panel;
}

void BuildHouseAdvert(Scene& scene, GameObject& canvas, UiController& ui, HouseAdvertising* network) {
  GameObject& view = Group(scene, "HouseAdView", &canvas);
  auto& ads = view.AddComponent<HouseAdView>();
  ads.network = network;

  Panel& strip = MakePanel(scene, "houseAdBanner", view, {{0.5f, 1}, {1100, kTopBannerHeight}, {0, 0}});
  MakeLabel(scene, "houseAdBannerLabel", strip.gameObject(), {{0, 0.5f}, {240, 60}, {20, 0}}, "AdLabel",
            UiTheme::kFontSmall);
  ads.bannerText = &MakeLabel(scene, "houseAdBannerText", strip.gameObject(), {{1, 0.5f}, {820, 70}, {-20, 0}},
                              "AdConstructionHead", UiTheme::kFontBody);
  strip.gameObject().SetActive(false);
  ads.banner = &strip.gameObject();

  Panel& card = MakePanel(scene, "houseAdCard", view, {{0.5f, 0.5f}, {1920, 1080}, {0, 0}}, true);
  card.color = UiTheme::kPanel;
  card.color.a = 1;
  GameObject& box = card.gameObject();
  box.GetComponent<RectTransform>()->Stretch();
  MakeLabel(scene, "houseAdCardLabel", box, {{0, 1}, {400, 60}, {40, -30}}, "AdLabel", UiTheme::kFontSmall,
            TextAlign::Left);
  ads.cardHead = &MakeLabel(scene, "houseAdCardHead", box, {{0.5f, 0.5f}, {1600, 120}, {0, 140}}, "AdConstructionHead",
                            UiTheme::kFontTitle);
  ads.cardBody = &MakeLabel(scene, "houseAdCardBody", box, {{0.5f, 0.5f}, {1600, 160}, {0, -30}}, "AdConstructionBody",
                            UiTheme::kFontLarge);
  ads.closeButton = &MakeButton(scene, "houseAdCloseBtn", box, {{1, 1}, {140, 140}, {-40, -40}}, "", Icon::Close);
  box.SetActive(false);
  ads.card = &box;
  (void)ui;
}

void BuildReviewPrompt(Scene& scene, GameObject& canvas, DesktopReview* review, Browser* browser) {
  GameObject& panel = Dialog(scene, "ReviewPanel", canvas, {1200, 560}, "ReviewHead", "ReviewBody", 80);
  GameObject& viewObject = Group(scene, "ReviewView", &canvas);
  auto& view = viewObject.AddComponent<ReviewView>();
  view.review = review;
  view.browser = browser;
  view.panel = &panel;
  for (int i = 0; i < 5; ++i) {
    Button& star = MakeButton(scene, "reviewStar" + std::to_string(i + 1) + "Btn", panel,
                              {{0.5f, 0.5f}, {110, 110}, {float(i - 2) * 130, -20}}, "");
    star.label = "\u2605";  // a star: the same in every language
    view.starButtons.push_back(&star);
  }
  view.rateButton = &MakeButton(scene, "reviewRateBtn", panel, {{1, 0}, {420, 104}, {-50, 40}}, "ReviewRate",
                                Icon::Check, ButtonStyle::Primary);
  view.laterButton = &MakeButton(scene, "reviewLaterBtn", panel, {{0, 0}, {420, 104}, {50, 40}}, "ReviewLater");
}

}  // namespace

void BuildServicePanels(Scene& scene, GameObject& canvas, UiController& ui, const ServiceViews& views) {
  BuildMenuLinks(scene, ui);
  BuildConsent(scene, canvas, ui);
  BuildAgeGate(scene, canvas, ui);
  BuildReviewPrompt(scene, canvas, views.review, views.browser);
  BuildHouseAdvert(scene, canvas, ui, views.houseAds);
}

}  // namespace rubble
