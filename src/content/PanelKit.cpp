#include "content/PanelKit.h"

namespace rubble::panels {

namespace {

GameObject& Placed(Scene& scene, const std::string& name, GameObject& parent, const Box& box) {
  GameObject& object = scene.CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<RectTransform>();
  rect.Place(box.anchor, box.size, box.offset);
  return object;
}

}  // namespace

GameObject& Group(Scene& scene, const std::string& name, GameObject* parent) {
  GameObject& object = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
  object.AddComponent<RectTransform>().Stretch();
  return object;
}

GameObject& Area(Scene& scene, const std::string& name, GameObject& parent, const Box& box) {
  return Placed(scene, name, parent, box);
}

Panel& MakePanel(Scene& scene, const std::string& name, GameObject& parent, const Box& box, bool modal) {
  auto& panel = Placed(scene, name, parent, box).AddComponent<Panel>();
  panel.modal = modal;
  return panel;
}

Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, const Box& box,
                   const std::string& labelKey, std::optional<Icon> icon, ButtonStyle style) {
  auto& button = Placed(scene, name, parent, box).AddComponent<Button>();
  button.labelKey = labelKey;
  button.icon = icon;
  button.style = style;
  return button;
}

LocalizedText& MakeLabel(Scene& scene, const std::string& name, GameObject& parent, const Box& box,
                         const std::string& key, float fontSize, TextAlign align) {
  auto& label = Placed(scene, name, parent, box).AddComponent<LocalizedText>();
  label.key = key;
  label.fontSize = fontSize;
  label.alignment = align;
  return label;
}

Text& MakeText(Scene& scene, const std::string& name, GameObject& parent, const Box& box, float fontSize,
               TextAlign align) {
  auto& text = Placed(scene, name, parent, box).AddComponent<Text>();
  text.fontSize = fontSize;
  text.alignment = align;
  return text;
}

Slider& MakeSlider(Scene& scene, const std::string& name, GameObject& parent, const Box& box, float minValue,
                   float maxValue, bool wholeNumbers) {
  auto& slider = Placed(scene, name, parent, box).AddComponent<Slider>();
  slider.minValue = minValue;
  slider.maxValue = maxValue;
  slider.wholeNumbers = wholeNumbers;
  return slider;
}

UiImage& MakeImage(Scene& scene, const std::string& name, GameObject& parent, const Box& box, Icon icon) {
  auto& image = Placed(scene, name, parent, box).AddComponent<UiImage>();
  image.icon = icon;
  return image;
}

}  // namespace rubble::panels
