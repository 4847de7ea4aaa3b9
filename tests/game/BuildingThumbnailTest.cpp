#include "game/BuildingThumbnail.h"

#include <gtest/gtest.h>

#include "content/BlockMeshes.h"

namespace rubble {
namespace {

TEST(BuildingThumbnail, PutsEveryKnownTemplateBlockAtItsPose) {
  BuildingData building;
  building.BlockDataTmpList = {{"base_block", {0, 0, 0}, {0, 0, 0, 1}},
                               {"no_such_block", {5, 5, 5}, {0, 0, 0, 1}},
                               {"base_block", {10, 2, -3}, {0, 0.7071068f, 0, 0.7071068f}}};
  const MeshRef base = BlockMesh(0);
  ASSERT_TRUE(base);
  const Mesh mesh = BuildingMesh(building);
  const std::size_t n = base->vertices.size();
  ASSERT_EQ(mesh.vertices.size(), 2 * n);
  ASSERT_EQ(mesh.indices.size(), 2 * base->indices.size());
  EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
  EXPECT_EQ(mesh.indices[base->indices.size()], base->indices[0] + n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3& v = base->vertices[i];
    const Vector3& turned = mesh.vertices[n + i];  // a quarter turn about y: (x, y, z) -> (z, y, -x)
    EXPECT_NEAR(turned.x, v.z + 10, 1e-4f);
    EXPECT_NEAR(turned.y, v.y + 2, 1e-4f);
    EXPECT_NEAR(turned.z, -v.x - 3, 1e-4f);
  }
  EXPECT_TRUE(BuildingMesh(BuildingData{}).indices.empty());
  EXPECT_TRUE(RenderBuildingThumbnail(BuildingData{}).empty());
}

}  // namespace
}  // namespace rubble
