#pragma once
// A box showing the chosen option; a tap opens the list of options over everything else, a
// tap on an option chooses it and closes the list, a tap anywhere else closes it. SetValue
// from code chooses an option. onValueChanged is called with the new index only when the
// choice changes (setting the current index again calls nothing). Out-of-range indexes are
// refused with a log line.
#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"
#include "engine/ui/Widget.h"

namespace rubble {

class Dropdown final : public Widget {
 public:
  // Shown as written; when optionKeys is not empty, its phrases are shown instead.
  std::vector<std::string> options;
  std::vector<std::string> optionKeys;
  UiEvent<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  std::string OptionText(int index) const;
  int optionCount() const;

  bool isOpen() const { return *open_; }
  void Open();
  void Close();
  // The rectangle of option `index` in the open list (window pixels).
  UiRect OptionRect(int index) const;
  // The option under `p` in the open list, or -1.
  int OptionAt(Vector2 p) const;

  void Draw(UiCanvas& canvas) override;
  // The open list, drawn by UiSystem after every widget.
  void DrawList(UiCanvas& canvas);
  void OnPointerUp(const PointerEvent&, bool inside) override;
  void OnDisable() override;

 private:
  bool ValidIndex(int index) const;
  int value_ = 0;
  NotCopied<bool> open_;
};

}  // namespace rubble
