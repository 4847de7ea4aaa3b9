#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VirtualJoystick.h"
#include "engine/ui/UiTestWorld.h"

namespace rubble::testing {
namespace {

// Stands for the game's touch readers (the shot controller, the camera): counts the taps that
// end while nothing of the UI is selected, and the fingers it sees that are not on the UI.
class GameTouchProbe final : public Component {
 public:
  int shots = 0;
  std::vector<int> gameFingersBegan;
  void Update() override {
    for (int i = 0; i < Input::touchCount(); ++i) {
      const Touch t = Input::GetTouch(i);
      if (t.phase == TouchPhase::Began && !UiSystem::IsTouchOnUi(t.fingerId)) gameFingersBegan.push_back(t.fingerId);
    }
    if (EventSystem::currentSelectedGameObject() || Input::touchCount() < 1) return;
    if (Input::GetTouch(0).phase == TouchPhase::Ended) ++shots;
  }
};

struct ButtonCalls {
  int press = 0, release = 0, click = 0;
};

class UiSystemTest : public ::testing::Test {
 protected:
  UiTestWorld world;
  GameTouchProbe& probe = world.Create("game").AddComponent<GameTouchProbe>();
};

TEST_F(UiSystemTest, TapOnAButtonClicksItOnceSelectsItAndNeverReachesTheGame) {
  Button& button = world.Make<Button>("Play", {0.5f, 0.5f}, {400, 120});
  ButtonCalls calls;
  button.onPress.AddListener([&] { ++calls.press; });
  button.onRelease.AddListener([&] { ++calls.release; });
  button.onClick.AddListener([&] { ++calls.click; });

  const Vector2 centre = UiTestWorld::Centre(button);
  world.input.Tap(Time::frameCount() + 1, centre);
  world.Step();
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(calls.press, 1);
  EXPECT_EQ(calls.click, 0) << "a click waits for the release";
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &button.gameObject());
  EXPECT_TRUE(UiSystem::IsTouchOnUi(0));
  world.Step(2);
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(calls.press, 1);
  EXPECT_EQ(calls.release, 1);
  EXPECT_EQ(calls.click, 1);
  EXPECT_EQ(probe.shots, 0) << "the tap on the button must not shoot";
  EXPECT_TRUE(probe.gameFingersBegan.empty());

  // Beside the button: the game gets it and the selection is cleared.
  world.TapAt({centre.x + 400, centre.y});
  EXPECT_EQ(calls.click, 1);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  EXPECT_EQ(probe.shots, 1);
  EXPECT_EQ(probe.gameFingersBegan, std::vector<int>{0});
}

TEST_F(UiSystemTest, ReleaseOutsideTheButtonDoesNotClickAndHiddenOrDisabledButtonsDoNothing) {
  Button& button = world.Make<Button>("Restart", {0.5f, 0.5f}, {300, 120});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  const Vector2 centre = UiTestWorld::Centre(button);

  world.input.Drag(Time::frameCount() + 1, centre, {centre.x + 500, centre.y}, 3);
  world.Step(5);
  EXPECT_EQ(clicks, 0) << "released away from the button";
  EXPECT_EQ(probe.shots, 0) << "the touch began on the button: still not the game's";

  button.interactable = false;
  world.TapAt(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(probe.shots, 0) << "a disabled button still covers the game";

  button.interactable = true;
  button.gameObject().SetActive(false);
  world.TapAt(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe.shots, 1) << "a hidden button lets the tap through";
  EXPECT_FALSE(button.Click());
  button.gameObject().SetActive(true);
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, LaterWidgetsCoverEarlierOnesAndAModalPanelBlocksEverythingUnderIt) {
  Button& under = world.Make<Button>("Under", {0.5f, 0.5f}, {400, 200});
  Button& over = world.Make<Button>("Over", {0.5f, 0.5f}, {200, 100});
  int underClicks = 0, overClicks = 0;
  under.onClick.AddListener([&] { ++underClicks; });
  over.onClick.AddListener([&] { ++overClicks; });
  world.TapAt(UiTestWorld::Centre(over));
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 0);
  EXPECT_EQ(world.ui->WidgetAt(UiTestWorld::Centre(over)), &over);

  Panel& dialog = world.Make<Panel>("Dialog", {0.5f, 0.5f}, {600, 400}, {0, 0});
  dialog.modal = true;
  Button& ok = world.Make<Button>("Ok", {0.5f, 0.5f}, {200, 100}, {0, -100}, &dialog.transform());
  int okClicks = 0;
  ok.onClick.AddListener([&] { ++okClicks; });
  world.TapAt(UiTestWorld::Centre(over));  // covered by the dialog
  world.TapAt({30, 30});                   // outside the dialog, on the game
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(probe.shots, 0) << "a modal panel keeps every touch from the game";
  world.TapAt(UiTestWorld::Centre(ok));
  EXPECT_EQ(okClicks, 1);
  dialog.gameObject().SetActive(false);
  world.TapAt({30, 30});
  EXPECT_EQ(probe.shots, 1);
}

TEST_F(UiSystemTest, TwoThumbsDriveTwoJoysticksWhileAThirdFingerPlays) {
  VirtualJoystick& left = world.Make<VirtualJoystick>("MoveStick", {0, 0}, {500, 500}, {300, 300});
  VirtualJoystick& right = world.Make<VirtualJoystick>("LookStick", {1, 0}, {500, 500}, {-300, 300});
  const Vector2 l = UiTestWorld::Centre(left), r = UiTestWorld::Centre(right);
  const float radius = left.BaseRadius();
  const int f = Time::frameCount() + 1;
  world.input.AddTouch(f, 3, l, TouchPhase::Began);
  world.input.AddTouch(f, 7, r, TouchPhase::Began);
  world.input.AddTouch(f + 1, 3, {l.x + radius * 2, l.y}, TouchPhase::Moved);
  world.input.AddTouch(f + 1, 7, {r.x, r.y - radius * 0.5f}, TouchPhase::Moved);
  world.input.AddTouch(f + 1, 9, {640, 600}, TouchPhase::Began);
  world.Step(2);
  EXPECT_FLOAT_EQ(left.Horizontal(), 1) << "pulled beyond the base: cut to 1";
  EXPECT_FLOAT_EQ(left.Vertical(), 0);
  EXPECT_FLOAT_EQ(right.Horizontal(), 0);
  EXPECT_NEAR(right.Vertical(), -0.5f, 1e-4);
  EXPECT_TRUE(UiSystem::IsTouchOnUi(3));
  EXPECT_TRUE(UiSystem::IsTouchOnUi(7));
  EXPECT_FALSE(UiSystem::IsTouchOnUi(9));
  EXPECT_EQ(probe.gameFingersBegan, std::vector<int>{9});

  world.input.AddTouch(f + 2, 3, {l.x + radius * 2, l.y}, TouchPhase::Ended);
  world.input.AddTouch(f + 2, 7, {r.x, r.y - radius * 0.5f}, TouchPhase::Stationary);
  world.Step();
  EXPECT_EQ(left.Horizontal(), 0) << "back to 0 on release";
  EXPECT_NEAR(right.Vertical(), -0.5f, 1e-4) << "the other thumb still holds its stick";
  world.Step();  // finger 7 lifted without an Ended phase: cancelled
  EXPECT_EQ(right.Vertical(), 0);
  EXPECT_FALSE(UiSystem::IsTouchOnUi(7));
}

TEST_F(UiSystemTest, FindsShownWidgetsByObjectNameInDrawingOrder) {
  Panel& panel = world.Make<Panel>("Options", {0.5f, 0.5f}, {800, 600});
  Slider& slider = world.Make<Slider>("Volume", {0.5f, 0.5f}, {500, 80}, {}, &panel.transform());
  world.Make<Button>("Back", {0, 1}, {200, 100}, {}, &panel.transform());
  EXPECT_EQ(world.ui->FindShown<Slider>("Volume"), &slider);
  EXPECT_EQ(world.ui->FindShown<Button>("Volume"), nullptr) << "the type must match too";
  std::vector<Widget*> order = world.ui->ShownWidgets();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &panel);
  EXPECT_EQ(order[1], &slider);
  panel.gameObject().SetActive(false);
  EXPECT_EQ(world.ui->FindShown("Volume"), nullptr) << "hidden with its panel";
  EXPECT_TRUE(world.ui->ShownWidgets().empty());
}

TEST_F(UiSystemTest, ADragThatStartsOnAButtonInAScrollViewScrollsInsteadOfClicking) {
  ScrollView& view = world.Make<ScrollView>("List", {0.5f, 0.5f}, {600, 400});
  GameObject& content = world.scene.CreateObject("Content", &view.transform());
  RectTransform& contentRect = content.AddComponent<RectTransform>();
  contentRect.sizeDelta = {0, 1200};
  view.content = Ref<RectTransform>(&contentRect);
  Button& item = world.Make<Button>("Item", {0.5f, 1}, {500, 120}, {0, -200}, &content.transform());
  int clicks = 0;
  item.onClick.AddListener([&] { ++clicks; });
  world.Step();
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(view.ScrollRange(), 800);
  const Vector2 from = UiTestWorld::Centre(item);
  const float scale = RectTransform::ReferenceScale();
  world.input.Drag(Time::frameCount() + 1, from, {from.x, from.y + 200 * scale}, 4);
  world.Step(6);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(view.verticalNormalizedPosition(), 1 - 200.0f / 800.0f, 0.02f) << "the content follows the finger up";
  // The mouse wheel over the list scrolls it (one step away from the player: towards the top).
  struct Wheel final : InputSource {
    Vector2 at;
    float steps = 0;
    InputFrame Poll() override {
      InputFrame frame;
      frame.mousePosition = at;
      frame.scrollDelta = steps;
      steps = 0;
      return frame;
    }
  } wheel;
  wheel.at = view.ScreenRect().center();
  wheel.steps = 1;
  world.scene.SetInputSource(&wheel);
  world.Step();
  EXPECT_NEAR(view.verticalNormalizedPosition(), 0.75f + view.wheelStep / 800.0f, 0.02f);
  wheel.at = {5, 5};  // beside the list: nothing scrolls
  wheel.steps = -1;
  const float before = view.verticalNormalizedPosition();
  world.Step();
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), before);
  world.scene.SetInputSource(&world.input);
  // Scrolled out of the window, the item can't be pressed through the clipped area.
  view.SetVerticalNormalizedPosition(0);
  world.Step();
  EXPECT_FALSE(view.ScreenRect().Contains(UiTestWorld::Centre(item)));
  EXPECT_NE(world.ui->WidgetAt(UiTestWorld::Centre(item)), &item);
}

}  // namespace
}  // namespace rubble::testing
