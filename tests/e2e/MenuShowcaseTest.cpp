// The attract scene in the real game scene: the authored menu building, the pool's balls, the
// menu camera rig and the play camera, on the manual clock.
#include <gtest/gtest.h>

#include <set>

#include "PlayFixture.h"
#include "content/MenuShowcase.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/PoolGO.h"

namespace rubble::testing {
namespace {

// Put on each pooled ball: remembers whether it struck a block since it was last cleared.
class HitRecorder final : public Component {
 public:
  bool struck = false;
  void OnCollisionEnter(const Collision& collision) override {
    if (collision.gameObject && (collision.gameObject->CompareTag("brick") || collision.gameObject->CompareTag("brickPart")))
      struck = true;
  }
};

class MenuShowcaseTest : public PlayTest {
 protected:
  MenuShowcaseTest() {
    session = std::make_unique<PlaySession>(world.scene, context);
    menu = session->menu();
    actions = menu.menuActions.get();
    // The game flow starts at the main menu, showcase running: each test switches it on itself.
    actions->StopShowcase();
    world.Step();
  }
  GameObject& MainCamera() { return *session->game().mainCamera; }
  int ThrowsSoFar() const { return int(MenuActions::throwsSinceStart()); }
  // Steps until `count` more balls have been thrown (false when they were not within a minute).
  bool StepUntilThrows(int count) {
    int target = ThrowsSoFar() + count;
    return StepUntil([&] { return ThrowsSoFar() >= target; }, 60 * 60) < 60 * 60;
  }
  int ActiveBalls() const {
    int active = 0;
    for (const Ref<GameObject>& ball : *session->pool().GetQueue("sphere")) active += ball && ball->activeSelf();
    return active;
  }

  MenuShowcaseObjects menu;
  MenuActions* actions = nullptr;
};

TEST_F(MenuShowcaseTest, TheMenuBuildingIsAuthoredJoinedAndStandsStill) {
  ASSERT_TRUE(menu.menuBuilding);
  int blocks = int(menu.menuBuilding->transform().children().size());
  EXPECT_GE(blocks, 150);
  EXPECT_LE(blocks, 300);
  menu.menuActionsObject->SetActive(true);
  ASSERT_TRUE(actions->menuBuildingInstance);
  EXPECT_TRUE(menu.menuCamera->gameObject().activeInHierarchy());
  EXPECT_FALSE(MainCamera().activeSelf());
  // No throw in the first two seconds (the shortest delay): nothing may move.
  std::vector<Vector3> before;
  for (Rigidbody* body : actions->menuBuildingInstance->GetComponentsInChildren<Rigidbody>())
    before.push_back(body->transform().position());
  EXPECT_EQ(int(before.size()), blocks);
  world.Simulate(1.9);
  size_t i = 0;
  for (Rigidbody* body : actions->menuBuildingInstance->GetComponentsInChildren<Rigidbody>())
    EXPECT_LT(Vector3::Distance(body->transform().position(), before[i++]), 0.01f);
}

// Each throw meets a standing building: the showcase is restarted between throws.
TEST_F(MenuShowcaseTest, EveryThrowStrikesTheStandingBuilding) {
  actions->maxShotCount = 100;
  actions->shotIntervalMin = actions->shotIntervalMax = 1;
  for (const Ref<GameObject>& ball : *session->pool().GetQueue("sphere")) ball->AddComponent<HitRecorder>();
  std::set<int> sizes;
  for (int i = 0; i < 12; ++i) {
    actions->StopShowcase();
    menu.menuActionsObject->SetActive(true);
    ASSERT_TRUE(StepUntilThrows(1));
    HitRecorder* recorder = actions->menuBall->GetComponent<HitRecorder>();
    recorder->struck = false;
    float speed = actions->launchDirection.magnitude() * actions->launchForceFactor * Time::fixedDeltaTime() /
                  actions->ballMass;
    sizes.insert(int(actions->ballSize));
    EXPECT_TRUE(StepUntil([&] { return recorder->struck; }, 60 * 8) < 60 * 8)
        << "throw " << i << " of size " << actions->ballSize << " at " << speed << " units/s missed";
  }
  EXPECT_GT(sizes.size(), 3u) << "the draws vary";
}

TEST_F(MenuShowcaseTest, AfterMaxShotCountAFreshBuildingStandsAndTheMenuCameraStillShows) {
  actions->maxShotCount = 3;
  actions->shotIntervalMin = actions->shotIntervalMax = 1;
  menu.menuActionsObject->SetActive(true);
  Ref<GameObject> first = actions->menuBuildingInstance;
  ASSERT_TRUE(StepUntilThrows(3));
  EXPECT_GT(ActiveBalls(), 0);
  world.Step(2);
  EXPECT_FALSE(first) << "the struck building is gone";
  ASSERT_TRUE(actions->menuBuildingInstance);
  EXPECT_EQ(actions->menuBuildingInstance->transform().children().size(),
            menu.menuBuilding->transform().children().size());
  for (Rigidbody* body : actions->menuBuildingInstance->GetComponentsInChildren<Rigidbody>())
    EXPECT_TRUE(body->IsSleeping());
  EXPECT_TRUE(menu.menuCamera->gameObject().activeInHierarchy());
  EXPECT_FALSE(MainCamera().activeSelf());
  EXPECT_EQ(ActiveBalls(), 0) << "the thrown balls are put away";
  EXPECT_EQ(actions->shotCount, 0);
  ASSERT_TRUE(StepUntilThrows(1)) << "the new cycle throws again";
}

TEST_F(MenuShowcaseTest, LeavingTheMenuWithAThrowPendingThrowsNothingIntoPlay) {
  menu.menuActionsObject->SetActive(true);
  world.Simulate(1.0);
  int throws = ThrowsSoFar();
  actions->StopShowcase();
  std::string error;
  PlayOptions options;
  options.level = 1;
  options.weapon = "Sphere";
  ASSERT_TRUE(session->Start(options, error)) << error;
  world.Simulate(8.0);
  EXPECT_EQ(ThrowsSoFar(), throws);
  EXPECT_EQ(ActiveBalls(), 0);
  EXPECT_TRUE(MainCamera().activeSelf());
  EXPECT_FALSE(menu.menuCamera->gameObject().activeInHierarchy());
  EXPECT_FALSE(actions->menuBuildingInstance);
  EXPECT_EQ(session->blocksBroken(), 0);
}

}  // namespace
}  // namespace rubble::testing

namespace rubble::testing {
namespace {

// A whole cycle of throws, light balls and heavy: blocks are knocked off and tumble down, none is
// flung into the sky. (Uncapped, a light ball left at hundreds of units a second and tossed
// blocks twice the building's height.)
TEST_F(MenuShowcaseTest, NoThrowFlingsBlocksHighAboveTheBuilding) {
  actions->shotIntervalMin = actions->shotIntervalMax = 1;
  menu.menuActionsObject->SetActive(true);
  float top = 0;
  for (int frame = 0; frame < 60 * (actions->maxShotCount - 1); ++frame) {
    world.Step(1);
    if (!actions->menuBuildingInstance) break;
    for (Rigidbody* body : actions->menuBuildingInstance->GetComponentsInChildren<Rigidbody>())
      top = std::max(top, body->transform().position().y);
  }
  EXPECT_GE(ThrowsSoFar(), actions->maxShotCount - 2);
  // The parapet stands at 27; a block knocked off it may bounce a little above.
  EXPECT_LT(top, 35.0f) << "a block was flung high above the building";
}

}  // namespace
}  // namespace rubble::testing
