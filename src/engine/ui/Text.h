#pragma once
// Plain text in its rectangle, centred vertically. Lines end at '\n'; in a box tall enough for
// two lines or more, a line too wide for the box also breaks between words. Text is shrunk, down
// to a little over half its size, until it fits (a single-line box: the width; a taller one:
// the wrapped block's height), so long translations stay readable and inside their box. Lets
// touches through.
#include <string>
#include <string_view>
#include <vector>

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

  // The lines `text` is drawn in at `pixelSize` in a box `width` wide: '\n' ends a line; with
  // `wrap`, words move to the next line when a line would be wider than the box.
  static std::vector<std::string_view> Lines(std::string_view text, float pixelSize, float width, bool wrap);
  // The size the text is drawn at in a box (at most `pixelSize`, at least 55 % of it), and its
  // lines at that size.
  static float FitBlock(std::string_view text, float pixelSize, const UiRect& box, std::vector<std::string_view>& lines);
  static constexpr float kLineSpacing = 1.2f;  // line height / font size

 private:
  // The last layout, kept while text, size and box stay the same (measuring every word of a
  // help page each frame would cost milliseconds).
  struct Layout {
    std::string text;
    float pixelSize = -1, width = -1, height = -1;
    float size = 0;
    std::vector<std::pair<size_t, size_t>> lines;  // offset and length in `text`
  };
  NotCopied<Layout> layout_;
};

}  // namespace rubble
