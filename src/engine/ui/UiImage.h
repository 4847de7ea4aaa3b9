#pragma once
// A picture widget: one of our icons, or a texture (e.g. a block picture from MeshPicture),
// fitted into the rectangle keeping its shape. Lets touches through. (Named apart from
// render/Image.h, the pixel buffer of screenshots.)
#include <optional>

#include "engine/core/Color.h"
#include "engine/ui/Icon.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/Widget.h"

namespace rubble {

class UiImage final : public Widget {
 public:
  UiImage();
  std::optional<Icon> icon;
  UiTexture texture;  // used when no icon is set
  Color color;        // the icon's colour, or the texture's tint; white by default

  void Draw(UiCanvas& canvas) override;
};

}  // namespace rubble
