/*
 * Checks how a play session reads its options, starts a level and switches weapons. The tap parser
 * is tested alone, without a scene; the other tests run in the headless world of PlayTest. There
 * Play() builds the session, starts it and steps one frame, so its checks see a game already
 * running. The refusal test builds its own session, because Play() expects Start to succeed.
 */
#include "game/PlaySession.h"

#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace rubble {
namespace {

TEST(PlaySessionOptions, TapsAndFramesAreReadStrictly) {
  struct {
    const char* text;
    bool ok;
    Vector2 at;
    int frame;
  } taps[] = {{"640,260@30", true, {640, 260}, 30},
              {"0.5,719.5@1", true, {0.5f, 719.5f}, 1},
              {"640,260", false, {}, 0},
              {"640@30", false, {}, 0},
              {"640,260@0", false, {}, 0},
              {"640,260@30x", false, {}, 0},
              {"-1,260@30", false, {}, 0},
              {"nan,260@30", false, {}, 0},
              {"640,260@99999999999", false, {}, 0}};
  // Accepted coordinates are compared exactly, which works because 0.5 and 719.5 have exact float
  // values. A refused text must also leave a message in error, which is fresh for each case.
  for (auto& c : taps) {
    std::string error;
    auto tap = PlaySession::ParseTap(c.text, error);
    ASSERT_EQ(tap.has_value(), c.ok) << c.text;
    if (tap) {
      EXPECT_EQ(tap->position.x, c.at.x);
      EXPECT_EQ(tap->position.y, c.at.y);
      EXPECT_EQ(tap->frame, c.frame);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

class PlaySessionTest : public testing::PlayTest {};

TEST_F(PlaySessionTest, RefusesLevelsOutsideTheListAndUnknownWeapons) {
  session = std::make_unique<PlaySession>(world.scene, context);
  std::string error;
  PlayOptions options;
  // Levels count from 1, so size() is the last valid number and size() + 1 the first one refused.
  options.level = int(session->levels().size()) + 1;
  EXPECT_FALSE(session->Start(options, error));
  EXPECT_NE(error.find("no level"), std::string::npos);
  // Back to a valid level, so that the second refusal can come only from the weapon.
  options.level = 1;
  options.weapon = "laser";
  EXPECT_FALSE(session->Start(options, error));
  EXPECT_NE(error.find("unknown weapon"), std::string::npos);
}

TEST_F(PlaySessionTest, StartsInTheHomePoseWithTheWeaponSavedForTheShotController) {
  PlaySession& play = Play(2, "Rocket");
  EXPECT_TRUE(play.levelInstance());
  // Free mode by default: the camera 10.2 up and 45.3 back from the pivot at the free pose's
  // scale, looking level.
  const CameraRig& rig = play.ui().cameraRig;
  Vector3 eye = play.game().mainCamera->transform().position() - rig.midlePoint->transform().position();
  EXPECT_NEAR(eye.y, 10.2f * rig.freePoseScale, 1e-3);
  EXPECT_NEAR(eye.z, -45.3f * rig.freePoseScale, 1e-3);
  EXPECT_LT(Vector3::Angle(play.game().mainCamera->transform().forward(), Vector3::forward()), 0.01f);
  EXPECT_TRUE(play.shots().shotRight);
  EXPECT_EQ(play.shots().data->WeaponType, "Rocket") << "the record was saved and reloaded";
  EXPECT_EQ(GameData::Load(context)->WeaponType, "Rocket");
  EXPECT_FALSE(play.ui().WeaponBoomBtn->activeSelf());
  // Pools grown for the level: 45 blocks want 45 x 20 / 135 = 6 of every first part group.
  EXPECT_GE(play.pool().GetQueue("wall_block_x_4_1")->size(), 6u);
}

TEST_F(PlaySessionTest, DetonationPressOnlyWorksWhileTheButtonShows) {
  PlaySession& play = Play(1, "c4");
  EXPECT_FALSE(play.PressDetonation());
  ASSERT_TRUE(play.SelectWeapon("earthquake"));
  EXPECT_TRUE(play.ui().WeaponBoomBtn->activeSelf());
  EXPECT_TRUE(play.PressDetonation());
  // Exactly one: the press refused under c4 started no quake.
  EXPECT_EQ(play.quakesStarted(), 1);
  ASSERT_TRUE(play.SelectWeapon("Sphere"));
  // One frame passes before the checks, so the quake platform may go away during that frame rather
  // than inside SelectWeapon.
  world.Step(1);
  EXPECT_FALSE(play.ui().earthquakePlatformInstance);
  EXPECT_TRUE(play.game().basePlatform->activeSelf());
}

}  // namespace
}  // namespace rubble
