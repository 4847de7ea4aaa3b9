/*
 * Builds a demo screen from a title bar, three column panels and an icon strip, laid out in
 * reference pixels under one stretched root. BuildWidgetGallery first makes sure that the scene
 * has a UiSystem and a camera, then passes one Builder to each section function. The Builder
 * creates the widget objects, places them and records them in the gallery's list, so the order of
 * the section calls is the order of that list. The widgets are wired only to each other: the
 * gravity slider rewrites its number text and the scroll view points at its content.
 */
#include "engine/ui/WidgetGallery.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTheme.h"
#include "engine/ui/VirtualJoystick.h"

namespace rubble {
namespace {

// Builds objects with widgets under a parent, pinned by anchor, size and offset.
class Builder {
 public:
  // Only references are kept, so the scene and the gallery must outlive the builder.
  Builder(Scene& scene, WidgetGallery& gallery) : scene_(scene), gallery_(gallery) {}

  // Creates one object with a widget of type T and records it. Objects made straight through the
  // scene, such as the root and the list content, stay out of the gallery's list.
  template <class T>
  T& Add(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 size, Vector2 offset = {0, 0}) {
    GameObject& object = scene_.CreateObject(name, &parent.transform());
    // The rectangle goes on before T, so Widget::Awake finds one and adds no default.
    object.AddComponent<RectTransform>().Place(anchor, size, offset);
    gallery_.widgets.push_back(&object);
    return object.AddComponent<T>();
  }

  LocalizedText& Caption(const std::string& name, GameObject& parent, const std::string& key, Vector2 anchor,
                         Vector2 size, Vector2 offset, float fontSize = UiTheme::kFontBody,
                         TextAlign align = TextAlign::Left) {
    auto& text = Add<LocalizedText>(name, parent, anchor, size, offset);
    text.key = key;
    text.fontSize = fontSize;
    text.alignment = align;
    return text;
  }

  // Anchored to the parent's top centre, so y is negative and grows more so going down. The button
  // is returned so that a caller can set one more property in the same statement.
  Button& LabelButton(const std::string& name, GameObject& parent, const std::string& key, Icon icon, ButtonStyle style,
                      float y) {
    auto& button = Add<Button>(name, parent, {0.5f, 1}, {500, UiTheme::kButtonHeight}, {0, y});
    button.labelKey = key;
    button.icon = icon;
    button.style = style;
    return button;
  }

  Scene& scene() { return scene_; }

 private:
  Scene& scene_;
  WidgetGallery& gallery_;
};

// Column panels of the reference screen: 580 wide, from below the title bar to above the
// icon strip.
constexpr float kColumnWidth = 580;
// The columns reach 175 + 700 = 875 down from the top and the icon strip 30 + 150 = 180 up from
// the bottom, so they stay apart only while the root is at least 1055 reference pixels high.
constexpr float kColumnHeight = 700;
constexpr float kColumnTop = -175;

// The pivot follows anchorX, so a column hangs by its matching edge: at 0 its left edge sits 40 in
// from the left, at 1 its right edge 40 in from the right, and at 0.5 it is centred.
Panel& Column(Builder& b, GameObject& root, const std::string& name, float anchorX, float offsetX) {
  auto& panel = b.Add<Panel>(name, root, {anchorX, 1}, {kColumnWidth, kColumnHeight}, {offsetX, kColumnTop});
  panel.rectTransform().pivot = {anchorX, 1};
  return panel;
}

void TitleBar(Builder& b, GameObject& root) {
  b.Caption("Title", root, "GameTitle", {0.5f, 1}, {900, 120}, {0, -25}, UiTheme::kFontTitle, TextAlign::Center);
  const Icon icons[] = {Icon::SoundOn, Icon::Settings, Icon::Help, Icon::Close};
  const char* names[] = {"SoundButton", "SettingsButton", "HelpButton", "CloseButton"};
  // Laid out from the right edge inwards in steps of 145: i = 3 sits at -40 and i = 0 at -40 - 435
  // = -475. Names and icons are paired by index, so both arrays must keep the same order and
  // length.
  for (int i = 0; i < 4; ++i) {
    auto& button = b.Add<Button>(names[i], root, {1, 1}, {UiTheme::kIconButtonSize, UiTheme::kIconButtonSize},
                                 {-40 - 145.0f * float(3 - i), -25});
    button.icon = icons[i];
    if (i == 3) button.style = ButtonStyle::Danger;
  }
  auto& menu = b.Add<Button>("MenuButton", root, {0, 1}, {UiTheme::kIconButtonSize, UiTheme::kIconButtonSize}, {40, -25});
  menu.icon = Icon::Menu;
}

void ButtonsColumn(Builder& b, GameObject& root, UiTexture blockPicture) {
  Panel& panel = Column(b, root, "ButtonsPanel", 0, 40);
  GameObject& p = panel.gameObject();
  b.Caption("ButtonsHeading", p, "MenuOptions", {0.5f, 1}, {500, 70}, {0, -20}, UiTheme::kFontLarge, TextAlign::Center);
  // The four rows step down by 112: -95, -207, -319, -431. A row put between them has to move the
  // later ones by the same step.
  b.LabelButton("PlayButton", p, "MenuPlay", Icon::Play, ButtonStyle::Primary, -95).highlighted = true;
  b.LabelButton("RestartButton", p, "PlayRestart", Icon::Restart, ButtonStyle::Secondary, -207);
  b.LabelButton("DeleteButton", p, "ConstrDelete", Icon::Close, ButtonStyle::Danger, -319);
  b.LabelButton("DisabledButton", p, "MenuConstruction", Icon::Plus, ButtonStyle::Secondary, -431).interactable = false;
  // A held button (acts from press to release) beside a block picture.
  auto& hold = b.Add<Button>("DetonateButton", p, {0, 0}, {320, UiTheme::kButtonHeight}, {40, 25});
  hold.rectTransform().pivot = {0, 0};
  hold.labelKey = "PlayDetonate";
  hold.style = ButtonStyle::Danger;
  // The held button covers x 40 to 360 of the 580 wide panel and this frame 410 to 540, which
  // leaves 50 between them.
  auto& frame = b.Add<Panel>("BlockPictureFrame", p, {1, 0}, {130, 130}, {-40, 15});
  frame.rectTransform().pivot = {1, 0};
  frame.color = UiTheme::kTrack;
  // 116 inside 130 leaves a rim of 7 in the frame's track colour on each side.
  auto& picture = b.Add<UiImage>("BlockPicture", frame.gameObject(), {0.5f, 0.5f}, {116, 116});
  if (blockPicture.valid())
    picture.texture = blockPicture;
  else
    picture.icon = Icon::C4;  // no GL to render the block with: an icon keeps the frame filled
}

void ValuesColumn(Builder& b, GameObject& root) {
  Panel& panel = Column(b, root, "ValuesPanel", 0.5f, 0);
  GameObject& p = panel.gameObject();
  b.Caption("ValuesHeading", p, "PhysicsWorldHeading", {0.5f, 1}, {500, 70}, {0, -20}, UiTheme::kFontLarge,
            TextAlign::Center);
  b.Caption("GravityLabel", p, "PhysicsGravity", {0.5f, 1}, {500, 50}, {0, -100});
  auto& gravity = b.Add<Slider>("GravitySlider", p, {0.5f, 1}, {520, 80}, {0, -150});
  gravity.minValue = -20;
  gravity.maxValue = 0;
  gravity.wholeNumbers = true;
  // Set without notifying, before the listener exists, so the "-10" in the text below is written
  // by hand. Change both together.
  gravity.SetValueWithoutNotify(-10);
  auto& value = b.Add<Text>("GravityValue", p, {1, 1}, {140, 50}, {-40, -125});
  value.rectTransform().pivot = {1, 0.5f};
  // Right alignment keeps the last digit in place when the number goes from "-10" to "-9".
  value.alignment = TextAlign::Right;
  value.color = UiTheme::kHighlight;
  value.text = "-10";
  // The listener holds a reference to the text, so GravityValue must live as long as the slider
  // can report changes. The cast to int matters for the display: to_string of a float would give
  // "-9.000000" instead of "-9".
  gravity.onValueChanged.AddListener([&value](float v) { value.text = std::to_string(int(v)); });

  auto& sound = b.Add<Toggle>("SoundToggle", p, {0.5f, 1}, {500, 80}, {0, -240});
  sound.labelKey = "OptionsSound";
  sound.SetIsOnWithoutNotify(true);
  b.Add<Toggle>("FrameCounterToggle", p, {0.5f, 1}, {500, 80}, {0, -330}).labelKey = "OptionsFrameCounter";

  b.Caption("QualityLabel", p, "OptionsGraphicsQuality", {0.5f, 1}, {500, 50}, {0, -420});
  auto& quality = b.Add<Dropdown>("QualityDropdown", p, {0.5f, 1}, {500, 90}, {0, -480});
  quality.options = {"VeryLow", "Low", "Normal", "Hight", "Ultra"};
  // The index counts from 0, so 2 is "Normal". Reordering the options changes what is selected
  // here.
  quality.SetValueWithoutNotify(2);

  auto& age = b.Add<InputField>("AgeField", p, {0.5f, 1}, {500, 90}, {0, -585});
  age.contentType = InputContentType::Integer;
  age.placeholderKey = "AgeInputPlaceholder";
  age.characterLimit = 3;
}

void ListColumn(Builder& b, GameObject& root) {
  Panel& panel = Column(b, root, "ListPanel", 1, -40);
  GameObject& p = panel.gameObject();
  b.Caption("ListHeading", p, "LevelPanelTitle", {0.5f, 1}, {500, 70}, {0, -20}, UiTheme::kFontLarge, TextAlign::Center);
  auto& view = b.Add<ScrollView>("LevelList", p, {0.5f, 1}, {520, 310}, {0, -100});
  view.rectTransform().pivot = {0.5f, 1};
  // Made through the scene and not through Add, because it holds no widget and the gallery lists
  // only objects that do.
  GameObject& content = b.scene().CreateObject("LevelListContent", &view.transform());
  RectTransform& contentRect = content.AddComponent<RectTransform>();
  constexpr int kLevels = 8;
  constexpr float kRow = 104;
  // Eight rows of 104 make 832, against a view 310 high, so 522 are left to scroll.
  contentRect.sizeDelta = {0, kRow * kLevels};
  view.content = Ref<RectTransform>(&contentRect);
  // Each button is 88 high in a row of 104, with 8 free above and below: row 0 covers 8 to 96 from
  // the top, row 1 covers 112 to 200, and the last ends at 824 of 832.
  for (int i = 0; i < kLevels; ++i) {
    auto& row = b.Add<Button>("Level" + std::to_string(i + 1), content, {0.5f, 1}, {480, kRow - 16},
                              {0, -8 - kRow * float(i)});
    row.rectTransform().pivot = {0.5f, 1};
    row.style = i == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary;
    auto& label = b.Caption("Level" + std::to_string(i + 1) + "Text", row.gameObject(), "LevelNumber", {0.5f, 0.5f},
                            {440, 70}, {0, 0}, UiTheme::kFontBody, TextAlign::Center);
    // All rows share one phrase and differ only in this token, "1" to "8". MaxLvl is a fixed
    // sample value and does not follow kLevels.
    label.SetToken("CurrentLvl", std::to_string(i + 1));
    label.SetToken("MaxLvl", "18");
    if (i == 0) label.color = UiTheme::kTextOnPrimary;
  }
  // Two sticks: a fixed one moving both ways and a floating one that only turns left and right.
  auto& stick = b.Add<VirtualJoystick>("MoveJoystick", p, {0.25f, 0}, {250, 250}, {10, 20});
  // The sticks stand on the panel's bottom edge, 20 up, and reach 270. The list ends 100 + 310 =
  // 410 below the top of the 700 high panel, so 20 stay free between them.
  stick.rectTransform().pivot = {0.5f, 0};
  stick.baseSize = 230;
  // The centres are at 145 + 10 = 155 and 435 - 10 = 425, so the two areas cover 30 to 280 and 300
  // to 550 and no touch can begin in both.
  auto& turn = b.Add<VirtualJoystick>("TurnJoystick", p, {0.75f, 0}, {250, 250}, {-10, 20});
  turn.rectTransform().pivot = {0.5f, 0};
  turn.baseSize = 230;
  turn.floating = true;
  turn.axisOptions = AxisOptions::Horizontal;
}

void IconStrip(Builder& b, GameObject& root) {
  auto& strip = b.Add<Panel>("IconStrip", root, {0.5f, 0}, {1840, 150}, {0, 30});
  strip.rectTransform().pivot = {0.5f, 0};
  constexpr float kStep = 1800.0f / kIconCount;  // 20 reference pixels kept free at each end
  // Each icon is centred in its own cell, hence the half step. With 18 icons, for example, a step
  // is 100 and the first centre is at 70. Above 25 icons the step drops below the icon width of 70
  // and neighbours overlap.
  for (int i = 0; i < kIconCount; ++i) {
    // The cast needs the Icon values to run from 0 to kIconCount - 1 without gaps.
    const Icon icon = Icon(i);
    auto& image = b.Add<UiImage>("Icon" + std::string(IconName(icon)), strip.gameObject(), {0, 0.5f}, {70, 70},
                                 {20 + kStep * (float(i) + 0.5f), 0});
    image.rectTransform().pivot = {0.5f, 0.5f};
    image.icon = icon;
    // The tint goes by position in the enum, so a new icon among the first five shifts which ones
    // are coloured.
    image.color = i < 5 ? UiTheme::kPrimaryTop : UiTheme::kText;  // the weapons in the game's orange
  }
}

}  // namespace

// The result holds plain pointers to objects of the scene, so it is of use only while those
// objects exist. A second call on the same scene builds another gallery but reuses the system and
// camera.
WidgetGallery BuildWidgetGallery(Scene& scene, UiTexture blockPicture) {
  // Comes before any widget is built, since widgets find their UiSystem through the scene.
  if (!UiSystem::Of(scene)) scene.AddSystem<UiSystem>(scene);
  if (Camera::CamerasOf(scene).empty()) {
    Camera& camera = scene.CreateObject("GalleryCamera").AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.20f, 0.27f, 0.37f, 1};
  }
  WidgetGallery gallery;
  Builder b(scene, gallery);
  GameObject& root = scene.CreateObject("WidgetGallery");
  // The root fills the whole area, so the sections' anchors of 0 and 1 mean its outer edges.
  root.AddComponent<RectTransform>().Stretch();
  gallery.root = &root;
  TitleBar(b, root);
  ButtonsColumn(b, root, blockPicture);
  ValuesColumn(b, root);
  ListColumn(b, root);
  IconStrip(b, root);
  return gallery;
}

}  // namespace rubble
