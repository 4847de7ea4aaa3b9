// The home pose at each building's scale frames the whole building: every corner of its box
// lands on the screen, in front of the camera, in both home poses and on wide and narrow
// screens. The boxes are those of built-in levels (block centres grown by a block's half size).
#include "camera/CameraFraming.h"

#include <gtest/gtest.h>

#include <string>

#include "camera/CameraRig.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

namespace rubble::testing {
namespace {

struct FramingCase {
  const char* name;
  Vector3 min, max;  // block centres
  int width, height;
};

const FramingCase kFramingCases[] = {
    {"SmallHouse", {-3.8f, 1.75f, -3.3f}, {3.8f, 11.1f, 3.3f}, 1280, 720},
    {"Skyscraper", {-23.8f, 1.75f, -10.3f}, {23.8f, 77.84f, 10.3f}, 1280, 720},
    {"StadiumOnANarrowScreen", {-37.8f, 1.75f, -14.5f}, {37.8f, 13.5f, 14.5f}, 720, 1280},
    {"DominoesOffCentre", {-40, 1.75f, -3.3f}, {45.8f, 3.7f, 3.3f}, 1280, 720},
    {"ChimneyOnASquareScreen", {-15.8f, 1.75f, -3.3f}, {22, 62.7f, 3.3f}, 1024, 1024},
};

class CameraFramingTest : public ::testing::TestWithParam<std::tuple<FramingCase, bool, float>> {
 protected:
  ~CameraFramingTest() override { Screen::SetSize(1280, 720); }
};

TEST_P(CameraFramingTest, HomePoseShowsTheWholeBuilding) {
  const auto& [c, free, yaw] = GetParam();
  Screen::SetSize(c.width, c.height);
  TestWorld world;
  GameObject& cameraObject = world.Create("Main Camera");
  auto& lens = cameraObject.AddComponent<Camera>();
  lens.fieldOfView = 55;
  CameraRig rig = BuildCameraRig(world.scene, cameraObject);
  BuildingBounds bounds;
  GameObject& a = world.Create("a");
  GameObject& b = world.Create("b");
  a.transform().SetPosition(c.min);
  b.transform().SetPosition(c.max);
  bounds = MeasureBlocks({&a, &b});
  CameraFraming framing = FrameBuilding(bounds, lens.fieldOfView, float(c.width) / float(c.height));
  EXPECT_NEAR(framing.pivot.x, (c.min.x + c.max.x) / 2, 1e-3f) << "the pivot stands at the footprint's centre";
  EXPECT_NEAR(framing.pivot.z, (c.min.z + c.max.z) / 2, 1e-3f);
  EXPECT_LT(framing.pivot.y, c.min.y) << "at the foot of the building";
  rig.midlePoint->transform().SetPosition(framing.pivot);
  rig.poseScale = framing.poseScale;
  rig.freePoseScale = framing.freePoseScale;
  ResetCameraRig(rig, free);

  float home = Vector3::Distance(cameraObject.transform().position(), framing.pivot);
  if (!free) {
    EXPECT_GT(home, framing.minCameraZoom) << "the limits leave the home pose alone";
    EXPECT_LT(home, framing.maxCameraZoom);
  }
  // The pivot may have been turned by a drag: the building must fit at any turn.
  rig.midlePoint->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
  float largest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 p{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
              corner & 4 ? bounds.max.z : bounds.min.z};
    Vector3 screen = lens.WorldToScreenPoint(p);
    EXPECT_GT(screen.z, 0) << "corner " << corner << " is behind the camera";
    EXPECT_GE(screen.x, 0) << "corner " << corner;
    EXPECT_LE(screen.x, float(c.width)) << "corner " << corner;
    EXPECT_GE(screen.y, 0) << "corner " << corner;
    EXPECT_LE(screen.y, float(c.height)) << "corner " << corner;
    largest = std::max({largest, std::abs(screen.x - c.width / 2.0f) / (c.width / 2.0f),
                        std::abs(screen.y - c.height / 2.0f) / (c.height / 2.0f)});
  }
  if (yaw == 0) {
    EXPECT_GT(largest, 0.5f) << "the building fills a fair part of the screen, not a speck";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFramingTest, ::testing::Combine(::testing::ValuesIn(kFramingCases), ::testing::Bool(), ::testing::Values(0.0f, 35.0f, 90.0f)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Free" : "Orbit") +
                                  "Turned" + std::to_string(int(std::get<2>(info.param)));
                         });

TEST(CameraFraming, LargerBuildingsGetALargerPoseRangeAndSpeed) {
  BuildingBounds house, tower;
  house.Add({-4, 0, -3});
  house.Add({4, 11, 3});
  tower.Add({-24, 0, -10});
  tower.Add({24, 78, 10});
  CameraFraming small = FrameBuilding(house, 55, 16.0f / 9), large = FrameBuilding(tower, 55, 16.0f / 9);
  EXPECT_LT(small.poseScale, 1);
  EXPECT_GT(large.poseScale, 2);
  EXPECT_LT(small.maxCameraZoom, large.minCameraZoom * 2);
  EXPECT_LT(small.speedRotation, large.speedRotation);
  EXPECT_LT(small.speedZoom, large.speedZoom);
  CameraFraming none = FrameBuilding(BuildingBounds{}, 55, 16.0f / 9);
  EXPECT_EQ(none.poseScale, 1) << "no building keeps the pose of scale 1";
  EXPECT_EQ(none.pivot, Vector3::zero());
}

}  // namespace
}  // namespace rubble::testing
