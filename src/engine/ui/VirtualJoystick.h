#pragma once
// An on-screen stick. A touch that begins in this object's rectangle grabs it: the handle
// follows the finger within the base, and Horizontal()/Vertical() give its offset from the
// base's centre in -1..1 (1 = the handle at handleRange base radii). Offsets shorter than
// deadZone read 0; longer ones than 1 are cut to length 1. Back to 0 when the touch ends.
// Fixed: the base sits at the rectangle's centre. Floating: the base appears where the finger
// lands (the rectangle is then the area that takes touches; the base shows at its centre while
// idle). Each stick follows its own finger, so two sticks work under two thumbs.
#include "engine/ui/Widget.h"

namespace rubble {

enum class AxisOptions { Both, Horizontal, Vertical };

class VirtualJoystick final : public Widget {
 public:
  float handleRange = 1;  // handle travel in base radii
  float deadZone = 0.1f;  // 0..1
  AxisOptions axisOptions = AxisOptions::Both;
  bool floating = false;
  float baseSize = 260;   // base diameter, reference pixels

  float Horizontal() const { return input_->x; }
  float Vertical() const { return input_->y; }
  Vector2 Direction() const { return *input_; }
  // Where the base is drawn now (window pixels).
  Vector2 BaseCentre() const;
  float BaseRadius() const;

  void Draw(UiCanvas& canvas) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent&, bool) override;
  void OnPointerCancel() override;
  bool TakesDrags() const override { return true; }
  void OnDisable() override;

  // The stick's reading for an offset in base radii, after handleRange, axis and dead zone.
  Vector2 Reading(Vector2 offsetInRadii) const;

 private:
  void Follow(Vector2 position);
  NotCopied<Vector2> input_;
  NotCopied<Vector2> centre_;
  NotCopied<bool> held_;
};

}  // namespace rubble
