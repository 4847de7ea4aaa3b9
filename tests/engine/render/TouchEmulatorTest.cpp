#include "engine/app/TouchEmulator.h"

#include <gtest/gtest.h>

namespace rubble::testing {
namespace {

std::vector<TouchPhase> Phases(const InputFrame& f) {
  std::vector<TouchPhase> out;
  for (const Touch& t : f.touches) out.push_back(t.phase);
  return out;
}

float Spread(const InputFrame& f) { return Vector2::Distance(f.touches.at(0).position, f.touches.at(1).position); }

using P = TouchPhase;

TEST(TouchEmulator, LeftButtonIsFingerZero) {
  TouchEmulator input;
  input.MouseButton(0, true, {10, 20});
  InputFrame f = input.Poll();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].fingerId, 0);
  EXPECT_EQ(f.touches[0].phase, P::Began);
  EXPECT_EQ(f.touches[0].position, Vector2(10, 20));
  EXPECT_TRUE(f.mouseButtons[0]);
  EXPECT_EQ(Phases(input.Poll()), std::vector<P>{P::Stationary});
  input.MouseMove({15, 22});
  f = input.Poll();
  EXPECT_EQ(Phases(f), std::vector<P>{P::Moved});
  EXPECT_EQ(f.touches[0].position, Vector2(15, 22));
  input.MouseButton(0, false, {16, 22});
  f = input.Poll();
  EXPECT_EQ(Phases(f), std::vector<P>{P::Ended});
  EXPECT_EQ(f.touches[0].position, Vector2(16, 22));
  EXPECT_FALSE(f.mouseButtons[0]);
  EXPECT_TRUE(input.Poll().touches.empty());
}

TEST(TouchEmulator, AClickWithinOneFrameStillBeginsThenEnds) {
  TouchEmulator input;
  input.MouseButton(0, true, {5, 5});
  input.MouseButton(0, false, {5, 5});
  EXPECT_EQ(Phases(input.Poll()), std::vector<P>{P::Began});
  EXPECT_EQ(Phases(input.Poll()), std::vector<P>{P::Ended});
  EXPECT_TRUE(input.Poll().touches.empty());
}

TEST(TouchEmulator, RightDragPinchesAroundThePressPoint) {
  TouchEmulator input;
  input.MouseButton(1, true, {400, 300});
  InputFrame f = input.Poll();
  EXPECT_EQ(Phases(f), (std::vector<P>{P::Began, P::Began}));
  EXPECT_NEAR(Spread(f), TouchEmulator::kPinchSpread, 1e-3f);
  EXPECT_EQ((f.touches[0].position + f.touches[1].position) * 0.5f, Vector2(400, 300));
  input.MouseMove({400, 350});  // up: apart
  f = input.Poll();
  EXPECT_EQ(Phases(f), (std::vector<P>{P::Moved, P::Moved}));
  EXPECT_NEAR(Spread(f), TouchEmulator::kPinchSpread + 100, 1e-3f);
  input.MouseMove({420, 250});  // down: together
  EXPECT_NEAR(Spread(input.Poll()), TouchEmulator::kPinchSpread - 100, 1e-3f);
  input.MouseButton(1, false, {420, 250});
  EXPECT_EQ(Phases(input.Poll()), (std::vector<P>{P::Ended, P::Ended}));
  EXPECT_EQ(input.activeContacts(), 0);
}

TEST(TouchEmulator, WheelPlaysAPinchOverSeveralFramesThenLifts) {
  TouchEmulator input;
  input.MouseWheel(1, {100, 100});
  InputFrame f = input.Poll();
  EXPECT_EQ(Phases(f), (std::vector<P>{P::Began, P::Began}));
  EXPECT_FLOAT_EQ(f.scrollDelta, 1);
  float previous = Spread(f);
  int growing = 0;
  for (int frame = 0; frame < 40 && input.activeContacts() > 0; ++frame) {
    f = input.Poll();
    if (f.touches.size() < 2) break;
    float spread = Spread(f);
    EXPECT_LE(spread, previous * 1.05f + 1e-3f) << "at most 5 % a frame";
    growing += spread > previous;
    if (f.touches[0].phase == P::Ended) break;
    previous = spread;
  }
  EXPECT_GE(growing, 2);
  EXPECT_NEAR(previous, TouchEmulator::kPinchSpread * TouchEmulator::kWheelStep, 0.5f);
  EXPECT_EQ(input.activeContacts(), 0) << "lifted after the wheel went still";
}

TEST(TouchEmulator, RealFingersGetTheLowestFreeIdsAndEndEmulation) {
  TouchEmulator input;
  input.MouseButton(0, true, {1, 1});
  input.Poll();
  input.FingerDown(7001, {50, 60});
  input.FingerDown(9002, {70, 80});
  InputFrame f = input.Poll();
  // The mouse finger lifts; the real fingers take ids 1 and 2 while 0 is still reported.
  ASSERT_EQ(f.touches.size(), 3u);
  EXPECT_EQ(f.touches[0].phase, P::Ended);
  EXPECT_EQ(f.touches[1].fingerId, 1);
  EXPECT_EQ(f.touches[2].fingerId, 2);
  input.FingerUp(7001, {50, 60});
  input.Poll();
  input.FingerDown(1234, {10, 10});
  f = input.Poll();
  ASSERT_EQ(f.touches.size(), 2u);
  EXPECT_EQ(f.touches[0].fingerId, 0) << "the lowest free id";
  EXPECT_EQ(f.touches[0].phase, P::Began);
  // The mouse does not make a finger while real ones are down.
  input.MouseButton(0, true, {3, 3});
  EXPECT_EQ(input.Poll().touches.size(), 2u);
}

TEST(TouchEmulator, LosingFocusCancelsEveryTouch) {
  TouchEmulator input;
  input.FingerDown(1, {5, 5});
  input.Poll();
  input.FingerDown(2, {6, 6});  // not reported yet: simply dropped
  input.CancelAll();
  EXPECT_EQ(Phases(input.Poll()), std::vector<P>{P::Canceled});
  EXPECT_TRUE(input.Poll().touches.empty());
}

// Held keys reach Input frame by frame, with their press and release edges; losing focus
// lets every key go, so a key released outside the window never stays held.
TEST(TouchEmulator, HeldKeysReachInputAndLosingFocusLetsThemGo) {
  TouchEmulator input;
  Input::Reset();
  input.KeyState(Key::PageUp, true);
  input.KeyState(Key::W, true);
  Input::Apply(input.Poll());
  EXPECT_TRUE(Input::GetKey(Key::PageUp) && Input::GetKeyDown(Key::PageUp));
  EXPECT_FALSE(Input::GetKey(Key::PageDown));
  Input::Apply(input.Poll());
  EXPECT_TRUE(Input::GetKey(Key::W));
  EXPECT_FALSE(Input::GetKeyDown(Key::W)) << "held, not pressed again";
  input.KeyState(Key::W, false);
  Input::Apply(input.Poll());
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_TRUE(Input::GetKey(Key::PageUp));
  input.CancelAll();
  Input::Apply(input.Poll());
  EXPECT_FALSE(Input::GetKey(Key::PageUp));
  EXPECT_TRUE(Input::GetKeyUp(Key::PageUp));
  EXPECT_FALSE(Input::GetKey(Key::Count)) << "out of the list";
  Input::Reset();
}

}  // namespace
}  // namespace rubble::testing
