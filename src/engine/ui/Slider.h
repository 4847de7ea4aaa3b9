#pragma once
// A horizontal slider from minValue (left) to maxValue (right). Dragging a touch along it, or
// SetValue from code, moves the value and calls onValueChanged with the new value; a value
// equal to the current one calls nothing, so a listener that sets the slider it listens to
// cannot loop. Values are clamped to the range and rounded when wholeNumbers.
#include "engine/ui/UiEvent.h"
#include "engine/ui/Widget.h"

namespace rubble {

class Slider final : public Widget {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // 0..1 along the range.
  float normalizedValue() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // Clamped (and rounded) as SetValue would store it. NaN gives minValue.
  float Constrain(float v) const;

  void Draw(UiCanvas& canvas) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  bool TakesDrags() const override { return true; }

 private:
  float ValueAt(float x) const;
  float value_ = 0;
};

}  // namespace rubble
