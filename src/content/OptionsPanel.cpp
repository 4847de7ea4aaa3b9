// The options panel: a framed panel over the menu with its title and close button, and the
// settings in a scrolling column (scrollRectOptions): sound, the two volumes, the frame
// counter, the camera control modes, graphics quality and language, the four fragment shares,
// and the consent and link buttons. Also the frame counter overlay (FPSGO), hidden.
#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FrameCounter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

using namespace panels;

namespace {

constexpr float kPanelWidth = 1240, kPanelHeight = 960;
constexpr float kColumnWidth = 1120;
constexpr float kRow = 120;         // reference pixels per row of the column
constexpr float kCaptionWidth = 480;
constexpr float kControlWidth = 560;
constexpr float kSilentGain = 0.0001f;  // the volume sliders' minimum (-80 dB)

// Rows of the scrolling column, top to bottom.
class Column {
 public:
  Column(Scene& scene, GameObject& content) : scene_(scene), content_(content) {}

  // A row's area, `rows` rows tall.
  GameObject& Row(const std::string& name, float rows = 1) {
    GameObject& row = Area(scene_, name, content_, {{0.5f, 1}, {kColumnWidth, kRow * rows}, {0, -top_}});
    top_ += kRow * rows;
    return row;
  }
  void Heading(const std::string& name, const std::string& key) {
    MakeLabel(scene_, name, Row(name + "Row"), {{0, 0.5f}, {kColumnWidth, kRow}, {0, 0}}, key, UiTheme::kFontLarge,
              TextAlign::Left);
  }
  // A caption on the left and the row's area for its control.
  GameObject& Captioned(const std::string& name, const std::string& key) {
    GameObject& row = Row(name + "Row");
    MakeLabel(scene_, name + "Caption", row, {{0, 0.5f}, {kCaptionWidth, kRow}, {0, 0}}, key, 0, TextAlign::Left);
    return row;
  }
  float height() const { return top_; }

 private:
  Scene& scene_;
  GameObject& content_;
  float top_ = 20;
};

const Box kControl{{1, 0.5f}, {kControlWidth, 96}, {-120, 0}};
const Box kCheckMark{{1, 0.5f}, {80, 80}, {-20, 0}};

Slider& VolumeSlider(Scene& scene, Column& column, const std::string& name, const std::string& key) {
  return MakeSlider(scene, name, column.Captioned(name, key), kControl, kSilentGain, 1, false);
}

Button& CheckedButton(Scene& scene, Column& column, const std::string& name, const std::string& key,
                      Ref<GameObject>& checkMark, const std::string& checkName) {
  GameObject& row = column.Row(name + "Row");
  Button& button = MakeButton(scene, name, row, {{0, 0.5f}, {kColumnWidth - 140, 100}, {0, 0}}, key);
  checkMark = &MakeImage(scene, checkName, row, kCheckMark, Icon::Check).gameObject();
  return button;
}

Dropdown& MakeDropdown(Scene& scene, Column& column, const std::string& name, const std::string& key) {
  GameObject& row = column.Captioned(name, key);
  GameObject& box = Area(scene, name, row, kControl);
  return box.AddComponent<Dropdown>();
}

void FragmentRow(Scene& scene, Column& column, const std::string& name, const std::string& key, Ref<Slider>& slider,
                 Ref<Text>& value, const std::string& valueName) {
  GameObject& row = column.Captioned(name, key);
  slider = &MakeSlider(scene, name, row, kControl, 0, 100, true);
  value = &MakeText(scene, valueName, row, {{1, 0.5f}, {100, kRow}, {0, 0}}, 0, TextAlign::Right);
}

void BuildColumn(Scene& scene, GameObject& content, UiController& ui) {
  Column column(scene, content);
  GameObject& soundRow = column.Row("volumeBtnRow");
  ui.volumeBtn = &MakeButton(scene, "volumeBtn", soundRow, {{0, 0.5f}, {kColumnWidth - 140, 100}, {0, 0}},
                             "OptionsSound", Icon::SoundOn);
  ui.soundImage = &MakeImage(scene, "soundImage", soundRow, kCheckMark, Icon::SoundOn);
  ui.musicSlider = &VolumeSlider(scene, column, "musicSlider", "OptionsMusicVolume");
  ui.soundEffectsSlider = &VolumeSlider(scene, column, "soundEffectsSlider", "OptionsEffectsVolume");
  ui.fpsBtn = &CheckedButton(scene, column, "fpsBtn", "OptionsFrameCounter", ui.CheckMarkImgFPS, "CheckMarkImgFPS");

  column.Heading("controlHeadingTMP", "OptionsControlHeading");
  Ref<GameObject> checkFree, checkTouch, checkJoystick;
  ui.controlBtnFree = &CheckedButton(scene, column, "controlBtnFree", "OptionsControlFree", checkFree, "CheckMarkImgFree");
  ui.controlBtnTocuh =
      &CheckedButton(scene, column, "controlBtnTocuh", "OptionsControlTouch", checkTouch, "CheckMarkImgTouch");
  ui.controlBtnJoystick = &CheckedButton(scene, column, "controlBtnJoystick", "OptionsControlJoystick", checkJoystick,
                                         "CheckMarkImgJoystick");
  // ApplyControlMode shows the one check mark of the record's mode.
  for (const Ref<GameObject>& mark : {checkFree, checkTouch, checkJoystick}) mark->SetActive(false);
  ui.CheckMarkImgFree = checkFree;
  ui.CheckMarkImgTouch = checkTouch;
  ui.CheckMarkImgJoystick = checkJoystick;

  ui.dropdownGraphicsQuality = &MakeDropdown(scene, column, "dropdownGraphicsQuality", "OptionsGraphicsQuality");
  ui.dropdownLanguage = &MakeDropdown(scene, column, "dropdownLanguage", "OptionsLanguage");

  column.Heading("fragmentsHeadingTMP", "OptionsFragmentsHeading");
  FragmentRow(scene, column, "partsZeroSlider", "OptionsFragmentsWhole", ui.partsZeroSlider, ui.partsZeroValue,
              "partsZeroValue");
  FragmentRow(scene, column, "partsOneSlider", "OptionsFragmentsOne", ui.partsOneSlider, ui.partsOneValue,
              "partsOneValue");
  FragmentRow(scene, column, "partsTwoSlider", "OptionsFragmentsTwo", ui.partsTwoSlider, ui.partsTwoValue,
              "partsTwoValue");
  FragmentRow(scene, column, "partsThreeSlider", "OptionsFragmentsThree", ui.partsThreeSlider, ui.partsThreeValue,
              "partsThreeValue");

  GameObject& links = column.Row("linksRow", 2);
  ui.WithdrawMyConsentBtn = &MakeButton(scene, "WithdrawMyConsentBtn", links, {{0.5f, 1}, {kColumnWidth, 100}, {0, -5}},
                                        "OptionsWithdrawConsent", std::nullopt, ButtonStyle::Danger);
  ui.privacyPolicyOptionsBtn =
      &MakeButton(scene, "privacyPolicyOptionsBtn", links, {{0, 0}, {kColumnWidth / 2 - 10, 100}, {0, 5}}, "PrivacyPolicy");
  ui.partnerOfferOptionsBtn =
      &MakeButton(scene, "partnerOfferOptionsBtn", links, {{1, 0}, {kColumnWidth / 2 - 10, 100}, {0, 5}}, "PartnerOffer");
  content.GetComponent<RectTransform>()->sizeDelta = {kColumnWidth, column.height() + 20};
}

}  // namespace

void BuildOptionsPanel(Scene& scene, GameObject& canvas, UiController& ui) {
  GameObject& panel = MakePanel(scene, "OptionPanel", canvas, {{0.5f, 0.5f}, {kPanelWidth, kPanelHeight}, {0, 0}}, true)
                          .gameObject();
  MakeLabel(scene, "optionsTitleTMP", panel, {{0.5f, 1}, {900, 100}, {0, -20}}, "OptionsTitle", UiTheme::kFontTitle);
  ui.closeOptionsPanelBtn =
      &MakeButton(scene, "closeOptionsPanelBtn", panel, {{1, 1}, {110, 110}, {-20, -15}}, "", Icon::Close);

  GameObject& viewObject = Area(scene, "scrollRectOptions", panel, {{0.5f, 0}, {kColumnWidth + 40, kPanelHeight - 160}, {0, 20}});
  ScrollView& view = viewObject.AddComponent<ScrollView>();
  GameObject& content = scene.CreateObject("optionsContent", &viewObject.transform());
  RectTransform& contentRect = content.AddComponent<RectTransform>();
  contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0.5f, 1};
  view.content = &contentRect;
  BuildColumn(scene, content, ui);
  ui.scrollRectOptions = &view;
  ui.optionsScrollView = &view;
  panel.SetActive(false);
  ui.OptionPanel = &panel;

  GameObject& counter = scene.CreateObject("FPSGO", &canvas.transform());
  counter.AddComponent<FrameCounter>();
  counter.SetActive(false);
  ui.FPSGO = &counter;

  if (auto* audio = scene.GetSystem<AudioSystem>()) ui.audioMixerMain = &audio->mixer();
}

}  // namespace rubble
