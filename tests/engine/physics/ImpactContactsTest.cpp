// Impact contacts: a piece that lands hard is stopped within the step, so the joints holding
// the rest of it take the shock of the landing, not a share of it spread over several steps.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint.h"

namespace rubble {
namespace {

struct Landing {
  const char* name;
  float impactSpeed;  // PhysicsSettings::impactContactSpeed (0: no contact is an impact)
  float dropHeight;   // of the column's foot above the ground
  bool breaks;        // its foot joint tears
};

// A column of ten jointed blocks (mass 10 each). Its foot joint carries about 900 standing and
// 17,000 at most when the column lands from a storey with contacts solved in their 10 passes
// only; solved as an impact, the landing loads it to about 21,600. The limit lies between.
class ImpactContactsTest : public testing::PhysicsTest, public ::testing::WithParamInterface<Landing> {
 protected:
  static constexpr float kFootLimit = 19000;
  ImpactContactsTest() : PhysicsTest(0.02, Settings(GetParam().impactSpeed)) {}
  static PhysicsSettings Settings(float impactSpeed) {
    PhysicsSettings s;
    s.freezeStillBodies = false;
    s.impactContactSpeed = impactSpeed;
    return s;
  }
};

TEST_P(ImpactContactsTest, AColumnDroppedAStoreyTearsAtItsFootOnlyWhenTheLandingIsAnImpact) {
  const Landing& c = GetParam();
  Ground();
  std::vector<GameObject*> blocks;
  for (int i = 0; i < 10; ++i) blocks.push_back(&Box("block", {0, c.dropHeight + 0.5f + 1.001f * float(i), 0}, {2, 1, 2}, 10));
  std::vector<FixedJoint*> joints;
  for (size_t i = 1; i < blocks.size(); ++i) {
    auto& joint = blocks[i]->AddComponent<FixedJoint>();
    joint.SetConnectedBody(blocks[i - 1]->GetComponent<Rigidbody>());
    joint.SetBreakForce(i == 1 ? kFootLimit : 1e9f);
    joints.push_back(&joint);
  }
  bool torn = false;
  for (int step = 0; step < 150 && !torn; ++step) {
    Steps(1);
    torn = joints.front()->broken();
  }
  EXPECT_EQ(torn, c.breaks) << c.name;
  for (size_t k = 1; k < joints.size(); ++k) EXPECT_FALSE(joints[k]->broken()) << "joint " << k << " had no limit";
}

INSTANTIATE_TEST_SUITE_P(Landings, ImpactContactsTest,
                         ::testing::Values(Landing{"dropped, an impact", 2.0f, 3.5f, true},
                                           Landing{"standing on the ground", 2.0f, 0.001f, false},
                                           Landing{"dropped, contacts in their own passes only", 0.0f, 3.5f, false}),
                         [](const auto& info) {
                           switch (info.index) {
                             case 0: return std::string("Dropped");
                             case 1: return std::string("Standing");
                             default: return std::string("DroppedWithoutImpacts");
                           }
                         });

}  // namespace
}  // namespace rubble
