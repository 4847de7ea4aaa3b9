// Hulls kept by mesh and scale: a hull is found again only for the same living mesh at the same
// scale; another scale, or a new mesh (which may take a released mesh's address), is built anew.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/PhysicsInternal.h"

namespace rubble::physics_detail {
namespace {

// The eight corners of a cube of edge `size` around the origin.
MeshRef Cube(float size) {
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back({(i & 1 ? 0.5f : -0.5f) * size, (i & 2 ? 0.5f : -0.5f) * size, (i & 4 ? 0.5f : -0.5f) * size});
  return mesh;
}

float ExtentX(const std::vector<btVector3>& points) {
  float lo = 1e9f, hi = -1e9f;
  for (const btVector3& p : points) lo = std::min(lo, p.x()), hi = std::max(hi, p.x());
  return hi - lo;
}

TEST(HullCache, SameMeshAndScaleAgainOtherScaleOrNewMeshAnew) {
  HullCache cache;
  MeshRef cube = Cube(1);
  const std::vector<btVector3>& first = cache.Of(cube, {1, 1, 1}, 0);
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(&cache.Of(cube, {1, 1, 1}, 0), &first) << "the same mesh at the same scale is not built again";
  EXPECT_NEAR(ExtentX(cache.Of(cube, {3, 1, 1}, 0)), 3.0f, 1e-5f) << "another scale has a hull of its own";
  EXPECT_NEAR(ExtentX(cache.Of(cube, {1, 1, 1}, 0.1f)), 0.8f, 1e-3f) << "shrunk by 0.1 on every face";
  for (int round = 0; round < 4; ++round) {
    cube.reset();  // released: a new mesh may be made at its address
    cube = Cube(float(round + 2));
    EXPECT_NEAR(ExtentX(cache.Of(cube, {1, 1, 1}, 0)), float(round + 2), 1e-5f) << "a new mesh is built anew";
  }
}

}  // namespace
}  // namespace rubble::physics_detail
