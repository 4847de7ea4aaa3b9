#include "engine/ui/Text.h"

#include <string_view>

#include "engine/ui/UiTheme.h"

namespace rubble {

Text::Text() : color(UiTheme::kText) { raycastTarget = false; }

void Text::Draw(UiCanvas& canvas) {
  const std::string& shown = ShownText();
  if (shown.empty()) return;
  const UiRect r = ScreenRect();
  const float size = (fontSize > 0 ? fontSize : UiTheme::kFontBody) * canvas.scale();
  // One row per line, the block centred in the rectangle.
  int lines = 1;
  for (char c : shown) lines += c == '\n';
  const float lineHeight = r.height / float(lines);
  size_t start = 0;
  for (int line = 0; line < lines; ++line) {
    size_t end = shown.find('\n', start);
    if (end == std::string::npos) end = shown.size();
    UiRect row{r.x, r.yMax() - lineHeight * float(line + 1), r.width, lineHeight};
    canvas.Text(row, std::string_view(shown).substr(start, end - start), std::min(size, lineHeight), color, alignment);
    start = end + 1;
  }
}

}  // namespace rubble
