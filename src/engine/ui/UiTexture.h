#pragma once
// A picture the UI can draw: an OpenGL texture name and its size in pixels. The texture is
// owned by whoever made it (e.g. MeshPicture) and must outlive the widgets showing it.
namespace rubble {

struct UiTexture {
  unsigned id = 0;
  int width = 0, height = 0;
  bool valid() const { return id != 0; }
};

}  // namespace rubble
