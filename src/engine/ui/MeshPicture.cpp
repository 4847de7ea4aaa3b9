#include "engine/ui/MeshPicture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/gl/GlProgram.h"

namespace rubble {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat3 view;
uniform vec3 centre;
uniform float invRadius;
out vec3 viewNormal;
void main() {
  vec3 p = view * (position - centre) * invRadius;
  viewNormal = view * normal;
  // Orthographic: x and y as they are, depth from z (nearer = smaller).
  gl_Position = vec4(p.x, p.y, p.z * 0.5, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 viewNormal;
uniform vec3 colour;
uniform float alpha;
out vec4 fragColour;
void main() {
  vec3 n = normalize(viewNormal);
  // Both sides lit alike: meshes may come with either winding.
  vec3 light = normalize(vec3(-0.45, 0.75, -0.5));
  float diffuse = abs(dot(n, light));
  float rim = pow(1.0 - abs(n.z), 3.0) * 0.15;
  vec3 lit = colour * (0.38 + 0.62 * diffuse) + rim;
  fragColour = vec4(min(lit, vec3(1.0)), alpha);
}
)";

// The view turn: yaw about y, then pitch about x, as a column-major 3x3 matrix.
void ViewMatrix(float out[9]) {
  const float yaw = 0.62f, pitch = 0.48f;  // radians: from the front-right, from above
  const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  // Rows of R = Rx(pitch) * Ry(yaw); stored by columns.
  const float r[3][3] = {{cy, 0, -sy}, {-sp * sy, cp, -sp * cy}, {cp * sy, sp, cp * cy}};
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) out[c * 3 + row] = r[row][c];
}

}  // namespace

std::unique_ptr<MeshPicture> MeshPicture::Create(std::string& error) {
  if (!SDL_GL_GetCurrentContext()) {
    error = "no current OpenGL context for block pictures";
    return nullptr;
  }
  std::unique_ptr<MeshPicture> picture(new MeshPicture());
  picture->program_ = std::make_unique<gl::GlProgram>();
  if (!picture->program_->Build("block picture", kVertexShader, kFragmentShader)) {
    error = "the block picture shader did not build (see the log)";
    return nullptr;
  }
  glGenVertexArrays(1, &picture->vao_);
  glGenBuffers(1, &picture->vbo_);
  glGenFramebuffers(1, &picture->framebuffer_);
  glGenRenderbuffers(1, &picture->depth_);
  return picture;
}

MeshPicture::~MeshPicture() {
  if (!SDL_GL_GetCurrentContext()) {
    (void)program_.release();  // the context went first: its objects went with it
    return;
  }
  if (!textures_.empty()) glDeleteTextures(GLsizei(textures_.size()), textures_.data());
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

UiTexture MeshPicture::Upload(const Image& image) {
  if (image.empty()) return {};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  textures_.push_back(texture);
  return {texture, image.width, image.height};
}

UiTexture MeshPicture::Render(const Mesh& mesh, const Color& color, int pixels) {
  pixels = std::clamp(pixels, 16, 1024);
  // Flat faces: every triangle with its own normal, from the positions (block meshes share
  // corner vertices between faces).
  std::vector<float> data;
  data.reserve(mesh.indices.size() * 6);
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
    const Vector3 pa = mesh.vertices[a], pb = mesh.vertices[b], pc = mesh.vertices[c];
    Vector3 n = Vector3::Cross(pb - pa, pc - pa).normalized();
    for (const Vector3& p : {pa, pb, pc}) data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  Vector3 lo, hi;
  mesh.Bounds(lo, hi);
  const Vector3 centre = (lo + hi) * 0.5f;
  float radius = 0;
  for (const Vector3& v : mesh.vertices) radius = std::max(radius, (v - centre).magnitude());
  radius = std::max(radius * 1.04f, 1e-4f);

  Image blank;
  blank.width = blank.height = pixels;
  blank.rgba.assign(size_t(pixels) * size_t(pixels) * 4, 0);
  UiTexture texture = Upload(blank);

  GLint previousFramebuffer = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id, 0);
  if (depthSize_ != pixels) {
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels, pixels);
    depthSize_ = pixels;
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("ui: the block picture target was refused by the GL driver; the picture stays empty");
  } else if (!data.empty()) {
    glViewport(0, 0, pixels, pixels);
    // A frame drawn before may leave depth writes off (the sky turns them off): the clear
    // below would then leave the depth buffer as it was and hide the whole mesh.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    program_->Use();
    float view[9];
    ViewMatrix(view);
    glUniformMatrix3fv(program_->Location("view"), 1, GL_FALSE, view);
    program_->Set("centre", centre);
    program_->Set("invRadius", 1.0f / radius);
    program_->Set("colour", color);
    program_->Set("alpha", color.a);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(data.size() / 6));
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

Image MeshPicture::Read(const UiTexture& texture) const {
  Image image;
  if (!texture.valid()) return image;
  image.width = texture.width;
  image.height = texture.height;
  image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return image;
}

}  // namespace rubble
