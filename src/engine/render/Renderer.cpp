#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/Shaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rubble {

Image ReadFramebufferPixels(unsigned framebuffer, int width, int height);

namespace {

using WallClock = std::chrono::steady_clock;
double MsSince(WallClock::time_point t) {
  return std::chrono::duration<double, std::milli>(WallClock::now() - t).count();
}

// An affine world matrix as three rows of four: what the instance attributes carry.
struct Affine {
  float r[3][4];
};

Affine PoseAffine(const Vector3& p, const Quaternion& q, const Vector3& s) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  return {{{(1 - 2 * (y * y + z * z)) * s.x, 2 * (x * y - w * z) * s.y, 2 * (x * z + w * y) * s.z, p.x},
           {2 * (x * y + w * z) * s.x, (1 - 2 * (x * x + z * z)) * s.y, 2 * (y * z - w * x) * s.z, p.y},
           {2 * (x * z - w * y) * s.x, 2 * (y * z + w * x) * s.y, (1 - 2 * (x * x + y * y)) * s.z, p.z}}};
}

Affine LocalAffine(const Transform& t) { return PoseAffine(t.localPosition(), t.localRotation(), t.localScale()); }

Affine Compose(const Affine& a, const Affine& b) {
  Affine m;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j)
      m.r[i][j] = a.r[i][0] * b.r[0][j] + a.r[i][1] * b.r[1][j] + a.r[i][2] * b.r[2][j];
    m.r[i][3] += a.r[i][3];
  }
  return m;
}

Affine WorldAffine(const Transform& t) {
  Affine m = LocalAffine(t);
  for (const Transform* p = t.parent(); p; p = p->parent()) m = Compose(LocalAffine(*p), m);
  return m;
}

struct Instance {
  float rows[12];
  float color[4];
};
static_assert(sizeof(Instance) == 64);

struct Item {
  Instance instance;
  Vector3 centre;  // world bounding sphere
  float radius;
  int mesh;
  int layer;
  bool transparent;
  bool casts;
};

struct ParticleInstance {
  float x, y, z, size;
  std::uint8_t rgba[4];
  float hard;
};
static_assert(sizeof(ParticleInstance) == 24);

struct Batch {
  int mesh;
  int first;
  int count;
};

struct FrustumPlane {
  Vector3 n;
  float d;
};

struct Frustum {
  FrustumPlane planes[6];
  static Frustum From(const Matrix4x4& vp) {
    Frustum f;
    for (int i = 0; i < 6; ++i) {
      int row = i / 2;
      float sign = (i % 2) ? -1.0f : 1.0f;
      Vector3 n{vp(3, 0) + sign * vp(row, 0), vp(3, 1) + sign * vp(row, 1), vp(3, 2) + sign * vp(row, 2)};
      float d = vp(3, 3) + sign * vp(row, 3);
      float len = n.magnitude();
      f.planes[i] = {n / len, d / len};
    }
    return f;
  }
  bool Sees(const Vector3& c, float radius) const {
    for (const auto& p : planes)
      if (Vector3::Dot(p.n, c) + p.d < -radius) return false;
    return true;
  }
};

Vector3 ToVector(const Color& c) { return {c.r, c.g, c.b}; }

// A screen rect in the pixels of a picture drawn at a fraction of the screen's size.
PixelRect Scaled(const PixelRect& r, float sx, float sy) {
  if (sx == 1 && sy == 1) return r;
  int x0 = int(std::lround(float(r.x) * sx)), y0 = int(std::lround(float(r.y) * sy));
  int x1 = int(std::lround(float(r.x + r.width) * sx)), y1 = int(std::lround(float(r.y + r.height) * sy));
  return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

}  // namespace

struct Renderer::Impl {
  bool ok = false;
  long frame = 0;
  gl::MeshCache meshes;
  gl::GlProgram meshProgram, shadowProgram, skyProgram, particleProgram;
  GLuint instanceBuffer = 0, particleBuffer = 0, particleVao = 0, emptyVao = 0;
  GLuint shadowFramebuffer = 0, shadowTexture = 0;
  int shadowSize = 0;
  // The world is drawn into `scene` (multisampled, or smaller than the screen) when the
  // quality level asks for it, then resolved through `resolve` and stretched onto the target.
  struct SceneTarget {
    GLuint framebuffer = 0, colour = 0, depth = 0;
  };
  SceneTarget scene, resolve;
  int sceneWidth = 0, sceneHeight = 0, sceneSamples = -1;
  int maxSamples = 0;
  bool sceneTargetRefused = false;
  std::vector<Item> items;
  std::vector<int> selected, transparentSelected;
  std::vector<Instance> staging;
  std::vector<Batch> batches;
  std::vector<int> keyCount, keyOffset, touchedKeys;
  std::vector<ParticleInstance> particleStaging, additiveStaging;
  std::vector<std::pair<float, ParticleInstance>> sortedParticles;
  int drawCalls = 0;
  bool drawParticles = true;

  Impl() {
    if (!GraphicsContext::current()) {
      Log::Error("renderer: no OpenGL context; open a window first (an offscreen one for headless "
                 "pictures) and add the Renderer after it");
      return;
    }
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
      Log::Error("renderer: needs OpenGL 3.3 core, the context gives version " +
                 std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10));
      return;
    }
    namespace s = gl::shaders;
    if (!meshProgram.Build("mesh", s::kMeshVertex, s::kMeshFragment) ||
        !shadowProgram.Build("shadow", s::kShadowVertex, s::kShadowFragment) ||
        !skyProgram.Build("sky", s::kSkyVertex, s::kSkyFragment) ||
        !particleProgram.Build("particle", s::kParticleVertex, s::kParticleFragment))
      return;
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &particleBuffer);
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    for (GLuint a = 0; a < 3; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    ok = true;
  }

  ~Impl() {
    if (!GraphicsContext::current()) {
      meshes.Forget();
      return;
    }
    GLuint buffers[] = {instanceBuffer, particleBuffer};
    glDeleteBuffers(2, buffers);
    GLuint arrays[] = {particleVao, emptyVao};
    glDeleteVertexArrays(2, arrays);
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    ReleaseSceneTargets();
  }

  static void Release(SceneTarget& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    GLuint buffers[] = {t.colour, t.depth};
    glDeleteRenderbuffers(2, buffers);
    t = {};
  }

  void ReleaseSceneTargets() {
    Release(scene);
    Release(resolve);
    sceneWidth = sceneHeight = 0;
    sceneSamples = -1;
  }

  static bool Make(SceneTarget& t, int width, int height, int samples, bool withDepth) {
    glGenFramebuffers(1, &t.framebuffer);
    glGenRenderbuffers(1, &t.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
    if (withDepth) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
  }

  // The framebuffer the world is drawn into at `width` x `height` with `samples` (0: none);
  // 0 when the implementation refuses such a target (logged once; the world is then drawn
  // straight onto the target at full size).
  GLuint SceneFramebuffer(int width, int height, int samples) {
    if (sceneTargetRefused) return 0;
    if (width == sceneWidth && height == sceneHeight && samples == sceneSamples) return scene.framebuffer;
    ReleaseSceneTargets();
    bool made = Make(scene, width, height, samples, true) && (samples == 0 || Make(resolve, width, height, 0, false));
    if (!made) {
      Log::Warning("renderer: the GL implementation refused a " + std::to_string(width) + "x" + std::to_string(height) +
                   " target with " + std::to_string(samples) +
                   " samples; drawing at full size without multisampling");
      ReleaseSceneTargets();
      sceneTargetRefused = true;
      return 0;
    }
    sceneWidth = width;
    sceneHeight = height;
    sceneSamples = samples;
    return scene.framebuffer;
  }

  // Resolves the multisampled picture and stretches it over the whole of `target`.
  void PresentScene(GLuint target, int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    GLuint source = scene.framebuffer;
    if (sceneSamples > 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve.framebuffer);
      glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      source = resolve.framebuffer;
    }
    bool same = sceneWidth == width && sceneHeight == height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void AddItem(const Mesh& mesh, const Affine& m, const Color& c, bool transparent, bool casts, int layer) {
    int entry = meshes.Use(mesh, frame, instanceBuffer);
    if (entry < 0) return;
    Item item;
    std::copy(&m.r[0][0], &m.r[0][0] + 12, item.instance.rows);
    item.instance.color[0] = c.r;
    item.instance.color[1] = c.g;
    item.instance.color[2] = c.b;
    item.instance.color[3] = transparent ? c.a : 1.0f;
    const gl::GpuMesh& g = meshes[entry];
    Vector3 lc = g.centre;
    item.centre = {m.r[0][0] * lc.x + m.r[0][1] * lc.y + m.r[0][2] * lc.z + m.r[0][3],
                   m.r[1][0] * lc.x + m.r[1][1] * lc.y + m.r[1][2] * lc.z + m.r[1][3],
                   m.r[2][0] * lc.x + m.r[2][1] * lc.y + m.r[2][2] * lc.z + m.r[2][3]};
    float sx = m.r[0][0] * m.r[0][0] + m.r[1][0] * m.r[1][0] + m.r[2][0] * m.r[2][0];
    float sy = m.r[0][1] * m.r[0][1] + m.r[1][1] * m.r[1][1] + m.r[2][1] * m.r[2][1];
    float sz = m.r[0][2] * m.r[0][2] + m.r[1][2] * m.r[1][2] + m.r[2][2] * m.r[2][2];
    item.radius = g.radius * std::sqrt(std::max({sx, sy, sz}));
    item.mesh = entry;
    item.layer = layer;
    item.transparent = transparent;
    item.casts = casts;
    items.push_back(item);
  }

  void Gather(Scene& scene, const RenderSettings& settings, const std::vector<MeshInstance>* sourced) {
    items.clear();
    if (sourced) {
      for (const MeshInstance& i : *sourced)
        if (i.mesh) AddItem(*i.mesh, PoseAffine(i.position, i.rotation, i.scale), i.color, i.transparent, i.castShadows, i.layer);
    } else {
      for (MeshRenderer* r : RenderRegistry<MeshRenderer>::all()) {
        if (!r->visible || !r->isActiveAndEnabled() || &r->scene() != &scene) continue;
        if (const Mesh* mesh = r->mesh())
          AddItem(*mesh, WorldAffine(r->transform()), r->color, r->transparent, r->castShadows, r->gameObject().layer());
      }
    }
    if (settings.groundPlane) {
      MeshRef plane = Primitives::Plane();
      int entry = meshes.Use(*plane, frame, instanceBuffer);
      if (entry >= 0) {
        float s = std::max(settings.groundSize, 1.0f);
        Item item{};
        float rows[12] = {s, 0, 0, 0, 0, 1, 0, settings.groundHeight, 0, 0, s, 0};
        std::copy(rows, rows + 12, item.instance.rows);
        Color c = settings.groundColor;
        item.instance.color[0] = c.r;
        item.instance.color[1] = c.g;
        item.instance.color[2] = c.b;
        item.instance.color[3] = 1;
        item.centre = {0, settings.groundHeight, 0};
        item.radius = s;
        item.mesh = entry;
        item.layer = -1;  // every camera
        items.push_back(item);
      }
    }
  }

  // Orders the chosen items into runs of one mesh (first appearance first) in `staging`,
  // appending to `batches`. Counting sort: linear in items and meshes.
  void Bucket(const std::vector<int>& chosen) {
    size_t keys = size_t(meshes.size());
    if (keyCount.size() < keys) {
      keyCount.resize(keys, 0);
      keyOffset.resize(keys, 0);
    }
    touchedKeys.clear();
    for (int i : chosen) {
      int k = items[i].mesh;
      if (keyCount[k]++ == 0) touchedKeys.push_back(k);
    }
    int offset = int(staging.size());
    staging.resize(staging.size() + chosen.size());
    for (int k : touchedKeys) {
      batches.push_back({k, offset, keyCount[k]});
      keyOffset[k] = offset;
      offset += keyCount[k];
      keyCount[k] = 0;
    }
    for (int i : chosen) staging[keyOffset[items[i].mesh]++] = items[i].instance;
  }

  void Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging.size() * sizeof(Instance)), staging.data(), GL_STREAM_DRAW);
  }

  void DrawBatch(const Batch& b) {
    const gl::GpuMesh& m = meshes[b.mesh];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint a = 0; a < 4; ++a)
      glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(std::size_t(b.first) * sizeof(Instance) + a * 16));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++drawCalls;
  }

  void EnsureShadowMap(int size) {
    if (shadowSize == size) return;
    if (!shadowTexture) glGenTextures(1, &shadowTexture);
    if (!shadowFramebuffer) glGenFramebuffers(1, &shadowFramebuffer);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    shadowSize = size;
  }

  // Fits the sun's shadow map to the camera's view up to the shadow distance and draws the
  // casters into it. Gives the matrix from world to shadow map coordinates (0..1).
  void RenderShadowMap(const Camera& camera, const Light& sun, const RenderSettings& settings, RenderStats& stats,
                       Matrix4x4& shadowMatrix, float& normalOffset, double& prepareMs) {
    auto start = WallClock::now();
    int size = QualitySettings::shadowMapSize();
    float zNear = std::max(camera.nearClipPlane, 1e-3f);
    float reach = settings.shadowDistance * QualitySettings::current().shadowReach;
    float zFar = std::clamp(reach, zNear + 0.1f, std::max(camera.farClipPlane, zNear + 0.1f));
    float ty = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 3.14159265f / 360.0f);
    float tx = ty * camera.aspect();
    const Transform& ct = camera.transform();
    Vector3 corners[8];
    Vector3 centre;
    for (int i = 0; i < 8; ++i) {
      float z = (i & 4) ? zFar : zNear;
      Vector3 v{((i & 1) ? tx : -tx) * z, ((i & 2) ? ty : -ty) * z, z};
      corners[i] = ct.position() + ct.rotation() * v;
      centre += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, centre));
    // The radius depends only on the lens, so it is steady; round it to keep it exactly so.
    radius = std::ceil(radius * 16.0f) / 16.0f;
    Matrix4x4 lightView = Matrix4x4::Rotate(Quaternion::Inverse(sun.transform().rotation()));
    Vector3 lc = lightView.MultiplyPoint3x4(centre);
    // Moving the map in whole texels keeps shadow edges from crawling as the camera moves.
    float texel = 2 * radius / float(size);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const float behind = 250;  // casters this far towards the sun beyond the view still shade it
    float zMin = lc.z - radius - behind, zMax = lc.z + radius;
    Matrix4x4 proj = Matrix4x4::Ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, zMin, zMax);
    Matrix4x4 lightViewProj = proj * lightView;
    Matrix4x4 bias = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    shadowMatrix = bias * lightViewProj;
    normalOffset = texel * 1.5f;

    selected.clear();
    for (int i = 0; i < int(items.size()); ++i) {
      const Item& it = items[i];
      if (!it.casts) continue;
      Vector3 p = lightView.MultiplyPoint3x4(it.centre);
      if (std::fabs(p.x - lc.x) > radius + it.radius || std::fabs(p.y - lc.y) > radius + it.radius ||
          p.z < zMin - it.radius || p.z > zMax + it.radius)
        continue;
      selected.push_back(i);
    }
    staging.clear();
    batches.clear();
    Bucket(selected);
    prepareMs += MsSince(start);

    EnsureShadowMap(size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    shadowProgram.Use();
    shadowProgram.Set("uViewProj", lightViewProj);
    Upload();
    for (const Batch& b : batches) DrawBatch(b);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats.shadowCasters += int(selected.size());
  }

  void Clear(const Camera& camera, const RenderSettings& settings) {
    switch (camera.clearFlags) {
      case CameraClearFlags::Skybox:
        glClearColor(settings.skyHorizon.r, settings.skyHorizon.g, settings.skyHorizon.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::SolidColor: {
        Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClearFlags::Nothing: break;
    }
  }

  void DrawSky(const Matrix4x4& proj, const Quaternion& cameraRotation, const RenderSettings& settings) {
    Matrix4x4 rotationOnly = Matrix4x4::Rotate(Quaternion::Inverse(cameraRotation));
    skyProgram.Use();
    skyProgram.Set("uInverseViewProj", (proj * rotationOnly).inverse());
    skyProgram.Set("uSkyTop", settings.skyTop);
    skyProgram.Set("uSkyHorizon", settings.skyHorizon);
    skyProgram.Set("uSkyBottom", settings.skyBottom);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glDepthFunc(GL_LESS);
  }

  void SetMeshUniforms(const Camera& camera, const Matrix4x4& viewProj, const Light* sun, bool shadows,
                       const Matrix4x4& shadowMatrix, float normalOffset, const RenderSettings& settings) {
    gl::GlProgram& p = meshProgram;
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uShadowMatrix", shadowMatrix);
    p.Set("uNormalOffset", normalOffset);
    if (sun) {
      p.Set("uSunDirection", -sun->transform().forward());
      p.Set("uSunColor", ToVector(sun->color) * std::max(sun->intensity, 0.0f));
      p.Set("uShadowStrength", std::clamp(sun->shadowStrength, 0.0f, 1.0f));
    } else {
      p.Set("uSunDirection", Vector3::up());
      p.Set("uSunColor", Vector3::zero());
      p.Set("uShadowStrength", 0.0f);
    }
    p.Set("uShadowKernel", shadows ? (QualitySettings::current().softShadows ? 1 : 0) : -1);
    p.Set("uShadowMap", 0);
    p.Set("uShadowTexel", 1.0f / float(std::max(shadowSize, 1)), 1.0f / float(std::max(shadowSize, 1)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture : 0);
    p.Set("uAmbientSky", settings.ambientSky);
    p.Set("uAmbientGround", settings.ambientGround);
    p.Set("uCameraPosition", camera.transform().position());
    p.Set("uFogColor", settings.fogColor);
    if (settings.fog)
      p.Set("uFogRange", settings.fogStart, std::max(settings.fogEnd, settings.fogStart + 1e-3f));
    else
      p.Set("uFogRange", 1e30f, 2e30f);
  }

  void DrawParticles(Scene& scene, const Camera& camera, const Matrix4x4& viewProj, const Frustum& frustum,
                     const RenderSettings& settings, RenderStats& stats, double& prepareMs) {
    auto start = WallClock::now();
    const Transform& ct = camera.transform();
    Vector3 eye = ct.position(), forward = ct.forward();
    sortedParticles.clear();
    additiveStaging.clear();
    for (ParticleSystem* ps : RenderRegistry<ParticleSystem>::all()) {
      if (!ps->isActiveAndEnabled() || &ps->scene() != &scene || ps->particles().empty()) continue;
      if (!camera.cullingMask.Contains(ps->gameObject().layer())) continue;
      bool local = ps->simulationSpace == ParticleSpace::Local;
      Vector3 origin = local ? ps->transform().position() : Vector3{};
      Quaternion turn = local ? ps->transform().rotation() : Quaternion::identity();
      bool additive = ps->blend == ParticleBlend::Additive;
      for (const Particle& p : ps->particles()) {
        Vector3 pos = local ? origin + turn * p.position : p.position;
        float size = ps->SizeOf(p);
        if (size <= 0 || !frustum.Sees(pos, size)) continue;
        Color32 c(ps->ColorOf(p));
        ParticleInstance inst{pos.x, pos.y, pos.z, size, {c.r, c.g, c.b, c.a}, ps->hardEdges ? 1.0f : 0.0f};
        if (additive)
          additiveStaging.push_back(inst);
        else
          sortedParticles.push_back({Vector3::Dot(pos - eye, forward), inst});
      }
    }
    // Blended puffs far to near so that near smoke covers far smoke.
    std::sort(sortedParticles.begin(), sortedParticles.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    particleStaging.clear();
    for (const auto& sp : sortedParticles) particleStaging.push_back(sp.second);
    int alphaCount = int(particleStaging.size());
    particleStaging.insert(particleStaging.end(), additiveStaging.begin(), additiveStaging.end());
    prepareMs += MsSince(start);
    if (particleStaging.empty()) return;

    gl::GlProgram& p = particleProgram;
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uCameraRight", ct.right());
    p.Set("uCameraUp", ct.up());
    p.Set("uCameraPosition", eye);
    p.Set("uFogColor", settings.fogColor);
    if (settings.fog)
      p.Set("uFogRange", settings.fogStart, std::max(settings.fogEnd, settings.fogStart + 1e-3f));
    else
      p.Set("uFogRange", 1e30f, 2e30f);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleStaging.size() * sizeof(ParticleInstance)),
                 particleStaging.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    auto draw = [&](int first, int count, bool additive) {
      if (count <= 0) return;
      std::size_t base = std::size_t(first) * sizeof(ParticleInstance);
      glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(base));
      glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleInstance),
                            reinterpret_cast<void*>(base + 16));
      glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(base + 20));
      if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      p.Set("uAdditive", additive ? 1 : 0);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
      ++drawCalls;
    };
    draw(0, alphaCount, false);
    draw(alphaCount, int(particleStaging.size()) - alphaCount, true);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    stats.particles += int(particleStaging.size());
  }

  void DrawCamera(Scene& scene, const Camera& camera, const Light* sun, GLuint framebuffer, float scaleX, float scaleY,
                  const RenderSettings& settings, RenderStats& stats, double& prepareMs) {
    bool shadows = sun && sun->shadows && sun->shadowStrength > 0 && QualitySettings::shadowsEnabled();
    Matrix4x4 shadowMatrix;
    float normalOffset = 0;
    if (shadows) RenderShadowMap(camera, *sun, settings, stats, shadowMatrix, normalOffset, prepareMs);

    auto start = WallClock::now();
    Matrix4x4 proj = camera.projectionMatrix();
    Matrix4x4 viewProj = proj * camera.worldToCameraMatrix();
    Frustum frustum = Frustum::From(viewProj);
    Vector3 eye = camera.transform().position();
    selected.clear();
    transparentSelected.clear();
    for (int i = 0; i < int(items.size()); ++i) {
      const Item& it = items[i];
      if (it.layer >= 0 && !camera.cullingMask.Contains(it.layer)) continue;
      if (!frustum.Sees(it.centre, it.radius)) continue;
      (it.transparent ? transparentSelected : selected).push_back(i);
    }
    std::sort(transparentSelected.begin(), transparentSelected.end(), [&](int a, int b) {
      return (items[a].centre - eye).sqrMagnitude() > (items[b].centre - eye).sqrMagnitude();
    });
    staging.clear();
    batches.clear();
    Bucket(selected);
    size_t opaqueBatches = batches.size();
    Bucket(transparentSelected);
    prepareMs += MsSince(start);

    PixelRect r = Scaled(camera.pixelRect(), scaleX, scaleY);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(r.x, r.y, r.width, r.height);
    glScissor(r.x, r.y, r.width, r.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Clear(camera, settings);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    SetMeshUniforms(camera, viewProj, sun, shadows, shadowMatrix, normalOffset, settings);
    Upload();
    for (size_t b = 0; b < opaqueBatches; ++b) DrawBatch(batches[b]);

    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(proj, camera.transform().rotation(), settings);

    if (opaqueBatches < batches.size()) {
      SetMeshUniforms(camera, viewProj, sun, shadows, shadowMatrix, normalOffset, settings);
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      for (size_t b = opaqueBatches; b < batches.size(); ++b) DrawBatch(batches[b]);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    for (const Batch& b : batches) stats.triangles += b.count * (meshes[b.mesh].indexCount / 3);
    stats.batches += int(batches.size());
    stats.instances += int(selected.size() + transparentSelected.size());

    if (drawParticles) DrawParticles(scene, camera, viewProj, frustum, settings, stats, prepareMs);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    ++stats.cameras;
  }
};

Renderer::Renderer(Scene& scene) : impl_(std::make_unique<Impl>()), scene_(scene) {}

Renderer::~Renderer() = default;

bool Renderer::ok() const { return impl_ && impl_->ok; }

void Renderer::Render() {
  if (!enabled_ || !ok()) return;
  auto start = WallClock::now();
  Impl& r = *impl_;
  ++r.frame;
  stats_ = {};
  r.drawCalls = 0;
  if (target_) {
    target_->Resize(Screen::width(), Screen::height());
    if (!target_->ok()) return;
  }
  std::vector<Camera*> cameras = Camera::CamerasOf(scene_);
  const Light* sun = Light::SunOf(scene_);

  double prepareMs = 0;
  auto gatherStart = WallClock::now();
  sourced_.clear();
  if (meshSource_) meshSource_(sourced_);
  r.drawParticles = !meshSource_;
  if (!cameras.empty()) r.Gather(scene_, settings_, meshSource_ ? &sourced_ : nullptr);
  prepareMs += MsSince(gatherStart);
  GLuint framebuffer = target_ ? target_->framebuffer() : 0;
  const int width = Screen::width(), height = Screen::height();
  const QualityLevel& quality = QualitySettings::current();
  int samples = std::min(quality.msaaSamples, r.maxSamples);
  if (samples < 2) samples = 0;
  int sceneWidth = std::max(1, int(std::lround(float(width) * quality.renderScale)));
  int sceneHeight = std::max(1, int(std::lround(float(height) * quality.renderScale)));
  GLuint sceneFramebuffer = 0;
  if (!cameras.empty() && (samples > 0 || sceneWidth != width || sceneHeight != height))
    sceneFramebuffer = r.SceneFramebuffer(sceneWidth, sceneHeight, samples);
  if (!sceneFramebuffer) {
    sceneWidth = width;
    sceneHeight = height;
    samples = 0;
  }
  float scaleX = float(sceneWidth) / float(width), scaleY = float(sceneHeight) / float(height);
  GLuint drawInto = sceneFramebuffer ? sceneFramebuffer : framebuffer;
  for (Camera* camera : cameras)
    r.DrawCamera(scene_, *camera, sun, drawInto, scaleX, scaleY, settings_, stats_, prepareMs);
  if (sceneFramebuffer) r.PresentScene(framebuffer, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  stats_.renderWidth = sceneWidth;
  stats_.renderHeight = sceneHeight;
  stats_.msaaSamples = samples;
  r.meshes.Evict(r.frame, 600);
  stats_.drawCalls = r.drawCalls;
  stats_.meshesOnGpu = r.meshes.liveCount();
  stats_.prepareMs = prepareMs;
  stats_.cpuMs = MsSince(start);
}

Image Renderer::ReadPixels() const {
  if (!ok()) return {};
  if (target_) return target_->ReadPixels();
  return ReadFramebufferPixels(0, Screen::width(), Screen::height());
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) const {
  return Screenshot::WritePng(path, ReadPixels(), error);
}

}  // namespace rubble
