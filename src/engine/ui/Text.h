#pragma once
// A line (or lines, split at '\n') of plain text in its rectangle. Text is shrunk, down to a
// little over half its size, when a line is too wide for the rectangle, so long translations
// stay readable and inside their box. Lets touches through.
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Widget.h"

namespace rubble {

class Text : public Widget {
 public:
  Text();
  std::string text;
  float fontSize = 0;  // reference pixels; 0: the theme's body size
  Color color;         // UiTheme::kText by default
  TextAlign alignment = TextAlign::Center;

  void Draw(UiCanvas& canvas) override;
  // What is drawn (LocalizedText resolves its phrase here).
  virtual const std::string& ShownText() { return text; }
};

}  // namespace rubble
