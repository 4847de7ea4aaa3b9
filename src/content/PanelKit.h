#pragma once
// Small builders for the authored panels: each makes a named scene object under `parent`
// with a RectTransform placed by `anchor` (0..1 of the parent, also the pivot), `size` and
// `offset` (reference pixels of the 1920 x 1080 screen, origin bottom-left), and the widget.
// The scene must have its UiSystem before the first call. Names are the ones the game flow
// and the script driver look for.
#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icon.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace rubble::panels {

struct Box {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 size{100, 100};
  Vector2 offset{0, 0};
};

// The advert banner across the top of the level and construction screens, and how far below
// the screen's top edge those screens start their own panels to stay clear of it.
inline constexpr float kTopBannerHeight = 84;
inline constexpr float kUnderTopBanner = kTopBannerHeight + 26;

// A layout object without a widget (a screen's group): stretched over the parent.
GameObject& Group(Scene& scene, const std::string& name, GameObject* parent);
// A plain object placed by `box` (a group of widgets in one place).
GameObject& Area(Scene& scene, const std::string& name, GameObject& parent, const Box& box);
Panel& MakePanel(Scene& scene, const std::string& name, GameObject& parent, const Box& box, bool modal = false);
// A button with a phrase-key label (may be empty) and an icon (optional).
Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, const Box& box,
                   const std::string& labelKey, std::optional<Icon> icon = std::nullopt,
                   ButtonStyle style = ButtonStyle::Secondary);
LocalizedText& MakeLabel(Scene& scene, const std::string& name, GameObject& parent, const Box& box,
                         const std::string& key, float fontSize = 0, TextAlign align = TextAlign::Center);
Text& MakeText(Scene& scene, const std::string& name, GameObject& parent, const Box& box, float fontSize = 0,
               TextAlign align = TextAlign::Center);
Slider& MakeSlider(Scene& scene, const std::string& name, GameObject& parent, const Box& box, float minValue,
                   float maxValue, bool wholeNumbers);
UiImage& MakeImage(Scene& scene, const std::string& name, GameObject& parent, const Box& box, Icon icon);

}  // namespace rubble::panels
