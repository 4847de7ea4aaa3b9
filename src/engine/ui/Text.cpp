/*
 * Breaks text into lines, shrinks it until the block fits, and draws one row per line. FitBlock()
 * calls Lines() again at each size it tries, because smaller text breaks at different words.
 * Draw() keeps the result and repeats that work when the text, size or box changes; colour and
 * alignment do not affect the layout, so they are not compared.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/UiTheme.h"

namespace rubble {

Text::Text() : color(UiTheme::kText) { raycastTarget = false; }

// The returned views point into `text`, which must outlive them.
std::vector<std::string_view> Text::Lines(std::string_view text, float pixelSize, float width, bool wrap) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // The <= keeps the empty line after a final '\n': "a\n" gives "a" and "". Empty text gives one
  // empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    // Greedy word wrap: take words while the line still fits.
    while (wrap && UiCanvas::MeasureText(paragraph, pixelSize).x > width) {
      size_t cut = std::string_view::npos;
      for (size_t space = paragraph.find(' '); space != std::string_view::npos; space = paragraph.find(' ', space + 1)) {
        if (UiCanvas::MeasureText(paragraph.substr(0, space), pixelSize).x > width) break;
        // Remembers the last space whose prefix still fits; the space cut at is dropped from both
        // lines.
        cut = space;
      }
      if (cut == std::string_view::npos) break;  // one word wider than the box: it shrinks instead
      lines.push_back(paragraph.substr(0, cut));
      paragraph = paragraph.substr(cut + 1);
    }
    lines.push_back(paragraph);
    start = end + 1;
  }
  return lines;
}

float Text::FitBlock(std::string_view text, float pixelSize, const UiRect& box, std::vector<std::string_view>& lines) {
  // Decided from the requested size, before any shrinking: at 20 pixels a box wraps from a height
  // of 45.6.
  const bool wrap = box.height >= 2 * pixelSize * kLineSpacing * 0.95f;
  float size = std::min(pixelSize, box.height);
  const float smallest = size * 0.55f;
  for (;;) {
    lines = Lines(text, size, box.width, wrap);
    float widest = 0;
    for (std::string_view line : lines) widest = std::max(widest, UiCanvas::MeasureText(line, size).x);
    const bool fits = widest <= box.width && float(lines.size()) * size * kLineSpacing <= box.height * 1.02f;
    if (fits || size <= smallest) return size;
    // Steps of 8 %: 40, 36.8, 33.9 and so on, ending exactly at the floor of 22, where the loop
    // returns even if the text does not fit.
    size = std::max(smallest, size * 0.92f);
  }
}

void Text::Draw(UiCanvas& canvas) {
  const std::string& shown = ShownText();
  if (shown.empty()) return;
  const UiRect r = ScreenRect();
  const float pixelSize = (fontSize > 0 ? fontSize : UiTheme::kFontBody) * canvas.scale();
  Layout& layout = *layout_;
  if (layout.text != shown || layout.pixelSize != pixelSize || layout.width != r.width || layout.height != r.height) {
    std::vector<std::string_view> lines;
    // Copied before FitBlock() so that the lines refer to the stored text, not to the caller's
    // string.
    layout.text = shown;
    layout.size = FitBlock(layout.text, pixelSize, r, lines);
    layout.pixelSize = pixelSize;
    layout.width = r.width;
    layout.height = r.height;
    layout.lines.clear();
    // Offsets stay correct if the string's buffer moves; views would not.
    for (std::string_view line : lines) layout.lines.push_back({size_t(line.data() - layout.text.data()), line.size()});
  }
  // One row per line, the block centred in the rectangle.
  const size_t count = layout.lines.size();
  const float lineHeight = count > 1 ? layout.size * kLineSpacing : r.height;
  const float top = r.center().y + lineHeight * float(count) * 0.5f;
  const std::string_view text(layout.text);
  for (size_t i = 0; i < count; ++i) {
    const UiRect row{r.x, top - lineHeight * float(i + 1), r.width, lineHeight};
    canvas.Text(row, text.substr(layout.lines[i].first, layout.lines[i].second), layout.size, color, alignment);
  }
}

}  // namespace rubble
