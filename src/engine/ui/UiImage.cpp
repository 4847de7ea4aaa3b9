/*
 * Draws an icon or, failing that, a texture scaled into the widget's rectangle.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/ui/UiCanvas.h"

namespace rubble {

UiImage::UiImage() : color(1, 1, 1, 1) { raycastTarget = false; }

void UiImage::Draw(UiCanvas& canvas) {
  const UiRect r = ScreenRect();
  if (icon) {
    DrawIcon(canvas, *icon, r, color);
    return;
  }
  if (!texture.valid() || texture.width <= 0 || texture.height <= 0) return;
  // Fitted into the rectangle with the texture's own shape.
  const float fit = std::min(r.width / float(texture.width), r.height / float(texture.height));
  // A 200 x 100 texture in a 100 x 100 rectangle gets fit 0.5: 100 x 50, centred.
  const float w = float(texture.width) * fit, h = float(texture.height) * fit;
  canvas.Texture(texture, {r.center().x - w / 2, r.center().y - h / 2, w, h}, color);
}

}  // namespace rubble
