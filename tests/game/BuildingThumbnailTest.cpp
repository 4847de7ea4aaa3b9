#include "game/BuildingThumbnail.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "content/BlockMeshes.h"
#include "engine/app/OffscreenSession.h"
#include "engine/render/PngDecode.h"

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

// In the game the pictures are drawn in the context that is current (the window's): the
// building's picture is a PNG with the building in its middle, and a file's picture shows as a
// texture of its size; a picture that is not a PNG shows nothing.
TEST(BuildingThumbnail, ThePicturesOfTheCurrentContextDrawAndShowBuildings) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto session = OffscreenSession::Open(64, 64, error);
  ASSERT_TRUE(session) << error;
  {
    ContextBuildingPictures pictures(96);
    BuildingData building;
    building.BlockDataTmpList = {{"base_block", {0, 0, 0}, {0, 0, 0, 1}}, {"base_block", {0, 1, 0}, {0, 0, 0, 1}}};
    const std::vector<std::uint8_t> png = pictures.Thumbnail(building);
    const Image image = DecodePng(png);
    ASSERT_EQ(image.width, 96) << "a PNG of the asked size";
    EXPECT_EQ(image.Pixel(48, 48).a, 255) << "the building fills the middle";
    EXPECT_EQ(image.Pixel(1, 1).a, 0) << "around it the picture is clear";
    EXPECT_TRUE(pictures.Thumbnail(BuildingData{}).empty()) << "no blocks, no picture";

    const UiTexture shown = pictures.Show(png);
    EXPECT_TRUE(shown.valid());
    EXPECT_EQ(shown.width, 96);
    EXPECT_FALSE(pictures.Show({0x89, 'P', 'N', 'G', 1, 2, 3}).valid());
    pictures.ReleaseShown();
    EXPECT_TRUE(pictures.Show(png).valid()) << "shown again after the list let its pictures go";
  }
}

}  // namespace
}  // namespace rubble
