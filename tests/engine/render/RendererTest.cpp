#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "OffscreenFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"

namespace rubble::testing {
namespace {

// Where a ray enters the unit cube of a box object (its mesh), or nothing.
std::optional<float> HitBox(const Ray& ray, const GameObject& box) {
  const Transform& t = box.transform();
  Vector3 o = t.InverseTransformPoint(ray.origin);
  Vector3 d = t.InverseTransformPoint(ray.origin + ray.direction) - o;
  float tMin = 0, tMax = 1e9f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-9f) {
      if (o[axis] < -0.5f || o[axis] > 0.5f) return std::nullopt;
      continue;
    }
    float a = (-0.5f - o[axis]) / d[axis], b = (0.5f - o[axis]) / d[axis];
    tMin = std::max(tMin, std::min(a, b));
    tMax = std::min(tMax, std::max(a, b));
  }
  if (tMin > tMax) return std::nullopt;
  return tMin;
}

class RendererTest : public OffscreenFixture {};

TEST_F(RendererTest, RedCubeFillsTheCentreAndTheClearColourTheCorners) {
  REQUIRE_OFFSCREEN();
  Color background{0.1f, 0.2f, 0.3f, 1};
  AddCamera({0, 0, -4}, {0, 0, 0}, background);
  AddBox({0, 0, 0}, Color::red());
  GameObject& sun = world.Create("sun");
  sun.transform().SetRotation(Quaternion::LookRotation({0.3f, -0.5f, 1}));
  sun.AddComponent<Light>();

  Image image = Frame();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  Color32 centre = image.Pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 150);
  EXPECT_LT(centre.g, 20);
  EXPECT_LT(centre.b, 20);
  Color32 clear(background);
  for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    EXPECT_LE(Difference(image.Pixel(x, y), clear), 1) << "corner " << x << "," << y;
}

TEST_F(RendererTest, ThousandObjectsSharingAMeshDrawInOneCall) {
  REQUIRE_OFFSCREEN();
  AddCamera({0, 30, -40}, {0, 0, 0});
  for (int i = 0; i < 1000; ++i)
    AddBox({float(i % 40) - 20, 0, float(i / 40) - 12}, Color(float(i % 7) / 7, float(i % 3) / 3, 0.5f),
           Vector3::one() * 0.8f);
  Frame();
  EXPECT_EQ(renderer->stats().batches, 1);
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().instances, 1000);
  EXPECT_EQ(renderer->stats().triangles, 12000);

  // With the sun, the shadow map takes one more call for all of them.
  GameObject& sun = world.Create("sun");
  sun.transform().SetRotation(Quaternion::Euler(50, 30, 0));
  sun.AddComponent<Light>();
  Frame();
  EXPECT_EQ(renderer->stats().batches, 1);
  EXPECT_EQ(renderer->stats().drawCalls, 2);
  EXPECT_EQ(renderer->stats().shadowCasters, 1000);
}

TEST_F(RendererTest, RayThroughAPixelHitsTheObjectDrawnThere) {
  REQUIRE_OFFSCREEN();
  UseFlatLight();
  Camera& camera = AddCamera({3, 4, -7}, {0, 0.5f, 0}, Color::black());
  camera.fieldOfView = 50;
  struct Box {
    Vector3 position, scale, euler;
    Color color;
  };
  const Box boxes[] = {
      {{0, 0, 0}, {2, 1, 1}, {0, 20, 0}, Color::red()},
      {{-1.5f, 1, 1.5f}, {1, 2.5f, 1}, {10, 0, 30}, Color::green()},
      {{1.2f, 1.4f, -1}, {0.8f, 0.8f, 0.8f}, {45, 45, 0}, Color::blue()},
      {{-0.5f, -0.8f, -2}, {3, 0.3f, 0.6f}, {0, -35, 5}, {1, 1, 0, 1}},
  };
  std::vector<GameObject*> objects;
  for (const Box& b : boxes) objects.push_back(&AddBox(b.position, b.color, b.scale, Quaternion::Euler(b.euler)));
  Image image = Frame();

  // Which box a pixel shows: -1 for the background, -2 when it is no box's colour (an edge).
  auto classify = [&](int x, int y) {
    Color32 p = image.Pixel(x, y);
    if (Difference(p, Color32(0, 0, 0)) <= 2) return -1;
    for (int i = 0; i < int(std::size(boxes)); ++i)
      if (Difference(p, Color32(boxes[i].color)) <= 2) return i;
    return -2;
  };
  int checked = 0, hits = 0;
  for (int y = 1; y < kHeight - 1; y += 3)
    for (int x = 1; x < kWidth - 1; x += 3) {
      int shown = classify(x, y);
      // Pixels at a boundary are shared by two surfaces: skip them.
      if (shown == -2 || classify(x - 1, y) != shown || classify(x + 1, y) != shown || classify(x, y - 1) != shown ||
          classify(x, y + 1) != shown)
        continue;
      Ray ray = camera.ScreenPointToRay(Vector2{x + 0.5f, y + 0.5f});
      int nearest = -1;
      float best = 1e9f;
      for (int i = 0; i < int(objects.size()); ++i)
        if (auto t = HitBox(ray, *objects[i]); t && *t < best) {
          best = *t;
          nearest = i;
        }
      ASSERT_EQ(nearest, shown) << "pixel " << x << "," << y;
      ++checked;
      hits += shown >= 0;
    }
  EXPECT_GT(checked, 1500);
  EXPECT_GT(hits, 150);

  // And back: a box's centre, where its own ray reaches it first, projects onto its colour.
  for (int i = 0; i < int(objects.size()); ++i) {
    Vector3 s = camera.WorldToScreenPoint(objects[i]->transform().position());
    Ray ray = camera.ScreenPointToRay(Vector2{s.x, s.y});
    bool frontmost = true;
    auto own = HitBox(ray, *objects[i]);
    for (int j = 0; j < int(objects.size()); ++j)
      if (auto t = HitBox(ray, *objects[j]); j != i && t && own && *t < *own) frontmost = false;
    if (frontmost) {
      EXPECT_EQ(classify(int(s.x), int(s.y)), i) << "box " << i;
    }
  }
}

TEST_F(RendererTest, HiddenObjectsAreNotDrawn) {
  REQUIRE_OFFSCREEN();
  UseFlatLight();
  Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0}, Color::black());
  GameObject& box = AddBox({0, 0, 0}, Color::white());
  auto* mr = box.GetComponent<MeshRenderer>();
  Layers::Define(9, "hiddenFromCamera");
  const struct {
    const char* name;
    std::function<void(bool)> hide;
  } ways[] = {
      {"visible flag", [&](bool h) { mr->visible = !h; }},
      {"renderer disabled", [&](bool h) { mr->SetEnabled(!h); }},
      {"object inactive", [&](bool h) { box.SetActive(!h); }},
      {"layer outside the culling mask", [&](bool h) { box.SetLayer(h ? 9 : 0); camera.cullingMask = LayerMask{~(1u << 9)}; }},
      {"no mesh", [&](bool h) { box.GetComponent<MeshFilter>()->SetSharedMesh(h ? nullptr : Primitives::Cube()); }},
  };
  for (const auto& way : ways) {
    way.hide(true);
    EXPECT_EQ(Frame().Pixel(kWidth / 2, kHeight / 2), Color32(0, 0, 0)) << way.name;
    EXPECT_EQ(renderer->stats().instances, 0) << way.name;
    way.hide(false);
    EXPECT_EQ(Frame().Pixel(kWidth / 2, kHeight / 2), Color32(255, 255, 255)) << way.name;
  }
}

TEST_F(RendererTest, CamerasDrawInDepthOrderIntoTheirRects) {
  REQUIRE_OFFSCREEN();
  Camera& wide = AddCamera({0, 0, -5}, {0, 0, 0}, Color::green());
  Camera& inset = AddCamera({0, 0, -5}, {0, 0, 0}, Color::red());
  inset.rect = {0.5f, 0, 0.5f, 1};
  inset.depth = 1;
  Image image = Frame();
  EXPECT_EQ(renderer->stats().cameras, 2);
  EXPECT_EQ(image.Pixel(10, kHeight / 2), Color32(0, 255, 0));
  EXPECT_EQ(image.Pixel(kWidth - 10, kHeight / 2), Color32(255, 0, 0));

  // The whole-screen camera last now: it covers the inset.
  wide.depth = 2;
  EXPECT_EQ(Frame().Pixel(kWidth - 10, kHeight / 2), Color32(0, 255, 0));
  // Only enabled cameras render.
  wide.SetEnabled(false);
  image = Frame();
  EXPECT_EQ(renderer->stats().cameras, 1);
  EXPECT_EQ(image.Pixel(kWidth - 10, kHeight / 2), Color32(255, 0, 0));
}

TEST_F(RendererTest, TransparentObjectsBlendWithWhatIsBehind) {
  REQUIRE_OFFSCREEN();
  UseFlatLight();
  AddCamera({0, 0, -4}, {0, 0, 0}, Color::blue());
  GameObject& glass = AddBox({0, 0, 0}, {1, 0, 0, 0.5f});
  glass.GetComponent<MeshRenderer>()->transparent = true;
  Color32 p = Frame().Pixel(kWidth / 2, kHeight / 2);
  // Both faces of the glass box blend: red over red over blue.
  EXPECT_NEAR(p.r, 191, 3);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(p.b, 64, 3);
  EXPECT_EQ(p.a, 255) << "a picture of the screen is opaque";
}

TEST_F(RendererTest, ShadowOfABoxDarkensTheGround) {
  REQUIRE_OFFSCREEN();
  renderer->settings().groundPlane = true;
  renderer->settings().fog = false;
  Camera& camera = AddCamera({0, 12, 8}, {0, 0, 1}, Color::black());
  GameObject& sunObject = world.Create("sun");
  sunObject.transform().SetRotation(Quaternion::LookRotation({0, -1, 1}));
  Light& sun = sunObject.AddComponent<Light>();
  sun.shadowStrength = 1;
  GameObject& box = AddBox({0, 2, 0}, Color::white());

  // Where the sun's ray through the box's centre meets the ground.
  Vector3 d = sunObject.transform().forward();
  Vector3 shadowCentre = box.transform().position() + d * (-box.transform().position().y / d.y);
  Vector3 s = camera.WorldToScreenPoint(shadowCentre);
  Vector3 lit = camera.WorldToScreenPoint(shadowCentre + Vector3{3, 0, 0});
  ASSERT_FALSE(HitBox(camera.ScreenPointToRay(Vector2{s.x, s.y}), box)) << "the box hides its own shadow";

  auto brightness = [](Color32 c) { return int(c.r) + c.g + c.b; };
  Image image = Frame();
  int shadowed = brightness(image.Pixel(int(s.x), int(s.y)));
  int open = brightness(image.Pixel(int(lit.x), int(lit.y)));
  EXPECT_LT(shadowed, open * 0.7) << shadowed << " vs " << open;

  box.GetComponent<MeshRenderer>()->castShadows = false;
  image = Frame();
  EXPECT_NEAR(brightness(image.Pixel(int(s.x), int(s.y))), open, open * 0.03);

  // The lowest quality levels draw no shadows at all.
  box.GetComponent<MeshRenderer>()->castShadows = true;
  QualitySettings::SetQualityLevel(1);
  image = Frame();
  QualitySettings::SetQualityLevel(5);
  EXPECT_NEAR(brightness(image.Pixel(int(s.x), int(s.y))), open, open * 0.03);
  EXPECT_EQ(renderer->stats().shadowCasters, 0);
}

TEST_F(RendererTest, ABrokenMeshIsLoggedOnceAndSkipped) {
  REQUIRE_OFFSCREEN();
  UseFlatLight();
  AddCamera({0, 0, -4}, {0, 0, 0}, Color::black());
  auto broken = std::make_shared<Mesh>();
  broken->name = "broken";
  broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  broken->indices = {0, 1, 99};
  GameObject& bad = world.Create("bad");
  bad.AddComponent<MeshFilter>(broken);
  bad.AddComponent<MeshRenderer>();
  // A mesh without normals is drawn with computed ones.
  auto bare = std::make_shared<Mesh>(*Primitives::Cube());
  bare->normals.clear();
  GameObject& good = world.Create("good");
  good.AddComponent<MeshFilter>(bare);
  good.AddComponent<MeshRenderer>(Color::white());

  LogCapture log;
  Frame();
  Frame();
  EXPECT_EQ(renderer->stats().instances, 1);
  EXPECT_EQ(Frame().Pixel(kWidth / 2, kHeight / 2), Color32(255, 255, 255));
  int lines = 0;
  for (const auto& line : log.Lines()) lines += line.text.find("'broken'") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(RendererTest, ParticlesAreDrawnAsCameraFacingSquares) {
  REQUIRE_OFFSCREEN();
  renderer->settings().fog = false;
  AddCamera({0, 0, -5}, {0, 0, 0}, Color::black());
  auto addPuffs = [&](Vector3 at, Color color, ParticleBlend blend, bool hard) -> ParticleSystem& {
    GameObject& go = world.Create("puffs");
    go.transform().SetPosition(at);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0;
    ps.bursts = {{0, 5}};
    ps.startSpeed = 0;
    ps.startSize = 1.5f;
    ps.startLifetime = 10;
    ps.endTint = Color::white();
    ps.startColor = color;
    ps.blend = blend;
    ps.hardEdges = hard;
    return ps;
  };
  addPuffs({-1.2f, 0, 0}, Color::red(), ParticleBlend::Alpha, true);
  addPuffs({1.2f, 0, 0}, {0, 0.3f, 0, 1}, ParticleBlend::Additive, false);
  Image image = Frame();
  EXPECT_EQ(renderer->stats().particles, 10);
  EXPECT_EQ(renderer->stats().drawCalls, 2) << "one instanced call per blend mode";
  Camera& camera = *Camera::main();
  Vector3 left = camera.WorldToScreenPoint({-1.2f, 0, 0});
  Vector3 right = camera.WorldToScreenPoint({1.2f, 0, 0});
  EXPECT_EQ(image.Pixel(int(left.x), int(left.y)), Color32(255, 0, 0)) << "solid squares cover";
  // Five soft green puffs add up at their common centre.
  EXPECT_GT(image.Pixel(int(right.x), int(right.y)).g, 200);
  EXPECT_EQ(image.Pixel(int(right.x), int(right.y)).r, 0);
  // Deep behind the square corners a soft puff leaves the background.
  Vector3 corner = camera.WorldToScreenPoint({1.2f + 0.74f, 0.74f, 0});
  EXPECT_LT(image.Pixel(int(corner.x), int(corner.y)).g, 10);
}

TEST_F(RendererTest, AMeshSourceIsDrawnInPlaceOfTheScenesRenderersUntilItIsTakenAway) {
  REQUIRE_OFFSCREEN();
  UseFlatLight();
  renderer->settings().fog = false;
  Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0}, Color::black());
  AddBox({-1.5f, 0, 0}, Color::white());  // the scene's own, on the left
  GameObject& puffs = world.Create("puffs");
  auto& ps = puffs.AddComponent<ParticleSystem>();
  ps.rateOverTime = 0;
  ps.bursts = {{0, 3}};
  ps.startSpeed = 0;
  ps.startLifetime = 10;
  const MeshRef cube = Primitives::Cube();
  renderer->SetMeshSource([&](std::vector<MeshInstance>& out) {
    MeshInstance red;  // on the right, turned and stretched as recorded
    red.mesh = cube.get();
    red.position = {1.5f, 0, 0};
    red.rotation = Quaternion::Euler(0, 0, 45);
    red.scale = {1, 3, 1};
    red.color = Color::red();
    out.push_back(red);
    MeshInstance culled = red;  // on a layer the camera leaves out
    culled.position = {0, 0, 0};
    culled.layer = 9;
    out.push_back(culled);
  });
  Layers::Define(9, "hiddenFromCamera");
  camera.cullingMask = LayerMask{~(1u << 9)};
  const Vector3 left = camera.WorldToScreenPoint({-1.5f, 0, 0}), right = camera.WorldToScreenPoint({1.5f, 0, 0});
  const Vector3 middle = camera.WorldToScreenPoint({0, 0, 0});
  // 1.3 along the turned long axis, on the front face: inside only when both the turn and the
  // stretch are applied (an unturned box, stretched or not, and a turned unit cube miss it).
  const Vector3 tip = camera.WorldToScreenPoint({1.5f - 0.919f, 0.919f, -0.5f});
  Image image = Frame();
  EXPECT_EQ(image.Pixel(int(left.x), int(left.y)), Color32(0, 0, 0)) << "the scene's box is not drawn";
  EXPECT_EQ(image.Pixel(int(right.x), int(right.y)), Color32(255, 0, 0));
  EXPECT_EQ(image.Pixel(int(middle.x), int(middle.y)), Color32(0, 0, 0)) << "culled by its layer";
  EXPECT_EQ(image.Pixel(int(tip.x), int(tip.y)), Color32(255, 0, 0)) << "drawn at its rotation and scale";
  EXPECT_EQ(renderer->stats().particles, 0) << "nor the live particles";
  renderer->SetMeshSource(nullptr);
  image = Frame();
  EXPECT_EQ(image.Pixel(int(left.x), int(left.y)), Color32(255, 255, 255)) << "the scene's own again";
  EXPECT_EQ(image.Pixel(int(right.x), int(right.y)), Color32(0, 0, 0));
  EXPECT_EQ(renderer->stats().particles, 3);
}

TEST(RendererWithoutContext, DrawsNothingAndSaysWhatToDo) {
  TestWorld world;
  LogCapture log;
  Renderer& renderer = world.scene.AddSystem<Renderer>(world.scene);
  EXPECT_FALSE(renderer.ok());
  EXPECT_TRUE(log.Contains("no OpenGL context"));
  world.Step();
  EXPECT_EQ(renderer.stats().drawCalls, 0);
  EXPECT_TRUE(renderer.ReadPixels().empty());
}

}  // namespace
}  // namespace rubble::testing

namespace rubble::testing {
namespace {

class RendererQualityTest : public OffscreenFixture {};

// Each level's render scale and multisampling show in what the frame drew, and the picture
// still fills the screen; 4x multisampling blends the pixels along a slanted edge.
TEST_F(RendererQualityTest, LevelsSetRenderSizeAndSamplesAndTheImageStillFillsTheScreen) {
  REQUIRE_OFFSCREEN();
  Color background{0.1f, 0.2f, 0.3f, 1};
  AddCamera({0, 0, -4}, {0, 0, 0}, background);
  AddBox({0, 0, 0}, Color::red(), Vector3::one(), Quaternion::Euler({0, 0, 20}));
  UseFlatLight();
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    QualitySettings::SetQualityLevel(level);
    Image image = Frame();
    const QualityLevel& q = QualitySettings::Level(level);
    ASSERT_EQ(image.width, kWidth);
    EXPECT_EQ(renderer->stats().renderWidth, int(std::lround(kWidth * q.renderScale))) << level;
    EXPECT_EQ(renderer->stats().renderHeight, int(std::lround(kHeight * q.renderScale))) << level;
    EXPECT_LE(renderer->stats().msaaSamples, q.msaaSamples) << level;
    if (q.msaaSamples == 0) {
      EXPECT_EQ(renderer->stats().msaaSamples, 0) << level;
    }
    Color32 centre = image.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 200) << level;
    EXPECT_LT(centre.g, 20) << level;
    EXPECT_LE(Difference(image.Pixel(0, 0), Color32(background)), 1) << level;
    EXPECT_LE(Difference(image.Pixel(kWidth - 1, kHeight - 1), Color32(background)), 1) << level;
    if (level == 4 && renderer->stats().msaaSamples == 4) {
      int blended = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          Color32 p = image.Pixel(x, y);
          blended += p.r > 60 && p.r < 200 && p.b < 70;
        }
      EXPECT_GT(blended, 40) << "a slanted edge with 4x samples has in-between pixels";
    }
  }
  QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
}

}  // namespace
}  // namespace rubble::testing
