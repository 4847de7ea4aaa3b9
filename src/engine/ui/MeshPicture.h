#pragma once
// Pictures for the UI made on the GPU: a mesh rendered in one colour (the construction
// picker's block pictures), or a CPU picture (render/Image) uploaded. Each picture is a GL
// texture kept by this object until it is destroyed: keep the MeshPicture alive while widgets
// show its pictures, and destroy it while the GL context is still current.
//
// Needs a current OpenGL 3.3 context (the window's, or an OffscreenSession's): Create() fails
// with a message otherwise, and callers show an icon instead.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mesh.h"
#include "engine/render/Image.h"
#include "engine/ui/UiTexture.h"

namespace rubble {

namespace gl {
class GlProgram;
}

class MeshPicture {
 public:
  static std::unique_ptr<MeshPicture> Create(std::string& error);
  ~MeshPicture();
  MeshPicture(const MeshPicture&) = delete;
  MeshPicture& operator=(const MeshPicture&) = delete;

  // `mesh` seen from the front, above and to the right, fitted to a transparent square of
  // `pixels` (16..1024) and lit from the upper left, in `color`. An empty mesh gives an
  // empty (transparent) picture.
  UiTexture Render(const Mesh& mesh, const Color& color, int pixels = 256);
  // The picture as a texture (rows bottom to top, as Image keeps them).
  UiTexture Upload(const Image& image);
  // The pixels of a picture made here (tests).
  Image Read(const UiTexture& texture) const;

 private:
  MeshPicture() = default;
  std::unique_ptr<gl::GlProgram> program_;
  unsigned vao_ = 0, vbo_ = 0, framebuffer_ = 0, depth_ = 0;
  int depthSize_ = 0;
  std::vector<unsigned> textures_;
};

}  // namespace rubble
