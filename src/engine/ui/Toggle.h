#pragma once
// A check box with an optional label on its right. A tap flips it; SetIsOn from code sets it.
// onValueChanged is called with the new state only when the state changes.
#include <string>

#include "engine/ui/UiEvent.h"
#include "engine/ui/Widget.h"

namespace rubble {

class Toggle final : public Widget {
 public:
  std::string label;
  std::string labelKey;  // phrase key, as Button's
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void Draw(UiCanvas& canvas) override;
  void OnPointerUp(const PointerEvent&, bool inside) override;

 private:
  bool isOn_ = false;
};

}  // namespace rubble
