// The whole game on a fixed seed and a manual clock: five C4 charges thrown at the twin towers
// (216 jointed blocks) and set off as one chain. 600 frames after the start of play the pose
// of every body (position and rotation of each rigidbody, in the objects' creation order) is
// hashed and compared with the value kept in tests/e2e/data/determinism.golden.
//
// Any change to the physics or the weapons changes the hash. When the change is meant,
// rewrite the stored value and say why in the commit message:
//   RUBBLE_UPDATE_GOLDEN=1 build/tests/e2e/rubble_e2e_tests --gtest_filter='Determinism.*'
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/GameComposition.h"
#include "game/PlaySession.h"
#include "records/GameData.h"
#include "records/PrefabData.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"
#include "weapons/CFourController.h"
#include "weapons/ShotController.h"

namespace rubble {
namespace {

constexpr const char* kGoldenFile = RUBBLE_SOURCE_DIR "/tests/e2e/data/determinism.golden";
constexpr const char* kUpdateCommand =
    "RUBBLE_UPDATE_GOLDEN=1 build/tests/e2e/rubble_e2e_tests --gtest_filter='Determinism.*'";
constexpr std::uint64_t kSeed = 20261230;
constexpr int kTwinTowers = 8;
constexpr int kFrames = 600;  // from the first frame of play to the hash
// Frames of play at which the charges are thrown (the shot interval is 30 frames) and the
// frame the detonation button is pressed: the last charge has long stuck by then.
constexpr int kThrowFrames[5] = {10, 50, 90, 130, 170};
constexpr int kDetonateFrame = 240;
// The solid wall blocks of the towers' front faces (x across, y up; the face is at z = -3.5):
// three storeys of the left tower, two of the right one.
constexpr float kFront = -3.5f;
constexpr Vector2 kTargets[5] = {{-12, 1.75f}, {12, 1.75f}, {-12, 13.46f}, {12, 13.46f}, {-12, 25.16f}};

struct BodyPose {
  Vector3 position;
  Quaternion rotation;
};

// FNV-1a over the bit patterns of every pose component and the number of bodies: a change of
// one ulp anywhere changes it.
std::uint64_t HashPoses(const std::vector<BodyPose>& poses) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](std::uint32_t word) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= (word >> (8 * byte)) & 0xffu;
      hash *= 1099511628211ull;
    }
  };
  mix(std::uint32_t(poses.size()));
  for (const BodyPose& pose : poses)
    for (float value : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y,
                        pose.rotation.z, pose.rotation.w})
      mix(std::bit_cast<std::uint32_t>(value));
  return hash;
}

std::vector<BodyPose> PosesOf(const Scene& scene) {
  std::vector<BodyPose> poses;
  for (const Rigidbody* body : scene.FindObjectsOfType<Rigidbody>()) poses.push_back({body->position(), body->rotation()});
  return poses;
}

struct ChainRun {
  std::vector<BodyPose> poses;
  std::uint64_t hash = 0;
  int shotsFired = 0;
  int chargesStuck = 0;  // when the button was pressed
  bool detonated = false;
  std::int64_t blocksBroken = 0;
  std::uint64_t jointsBroken = 0;
};

// One whole run on fresh record files, a fresh scene and the fixed seed.
ChainRun PlayChain() {
  GameData::data.reset();
  PrefabData::data.reset();
  Time::SetTimeScale(1);
  Screen::SetSize(1280, 720);
  test::RecordWorld records;
  testing::TestWorld world(1.0 / 60.0, kSeed);
  AddGameSystems(world.scene, GameSound::Silent);
  ChainRun run;
  {
    PlaySession session(world.scene, records.context);
    PlayOptions options;
    options.level = kTwinTowers;
    options.weapon = "c4";
    std::string error;
    if (!session.Start(options, error)) {
      ADD_FAILURE() << error;
      return run;
    }
    const int first = Time::frameCount() + 1;
    for (int i = 0; i < 5; ++i) {
      const Vector3 screen = Camera::main()->WorldToScreenPoint({kTargets[i].x, kTargets[i].y, kFront});
      world.input.Tap(first + kThrowFrames[i], {screen.x, screen.y});
    }
    std::vector<Ref<GameObject>> charges;
    for (int frame = 0; frame < kFrames; ++frame) {
      if (frame == kDetonateFrame) {
        for (auto& charge : charges) run.chargesStuck += charge && charge->GetComponent<CFourController>()->stuck;
        run.detonated = session.PressDetonation();
      }
      world.Step(1);
      Ref<GameObject> thrown = session.shots().projectile;
      if (thrown && (charges.empty() || charges.back().get() != thrown.get())) charges.push_back(thrown);
    }
    run.poses = PosesOf(world.scene);
    run.hash = HashPoses(run.poses);
    run.shotsFired = session.shots().shotsFired;
    run.blocksBroken = session.blocksBroken();
    run.jointsBroken = session.jointsBroken();
  }
  GameData::data.reset();
  PrefabData::data.reset();
  return run;
}

std::string Hex(std::uint64_t value) {
  std::ostringstream text;
  text << std::hex << std::setw(16) << std::setfill('0') << value;
  return text.str();
}

// The stored hash: the first line that is not a comment, "HASH BODIES".
struct Golden {
  std::uint64_t hash = 0;
  size_t bodies = 0;
  bool found = false;
};

Golden ReadGolden() {
  Golden golden;
  std::ifstream file(kGoldenFile);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string hex;
    if (fields >> hex >> golden.bodies) {
      golden.hash = std::stoull(hex, nullptr, 16);
      golden.found = true;
    }
    break;
  }
  return golden;
}

bool WriteGolden(const ChainRun& run) {
  std::ofstream file(kGoldenFile, std::ios::trunc);
  file << "# Pose hash of every body after the five-charge chain on the twin towers, 600 frames\n"
          "# (tests/e2e/DeterminismTest.cpp): HASH BODIES. Rewrite it, when a change to the physics\n"
          "# or the weapons is meant, with\n"
          "#   "
       << kUpdateCommand << "\n"
       << Hex(run.hash) << " " << run.poses.size() << "\n";
  return bool(file);
}

const ChainRun& FirstRun() {
  static const ChainRun run = PlayChain();
  return run;
}

TEST(Determinism, FiveChargeChainGivesTheStoredPoseHash) {
  const ChainRun& run = FirstRun();
  // A run that did not do what it says would leave a hash that no change could move.
  ASSERT_EQ(run.shotsFired, 5);
  ASSERT_EQ(run.chargesStuck, 5) << "every charge stuck to its wall before the button was pressed";
  ASSERT_TRUE(run.detonated);
  ASSERT_GT(run.jointsBroken, 0u) << "the chain tore the towers";
  ASSERT_GT(run.poses.size(), 216u) << "every block and every charge is hashed";
  std::cout << "[ golden   ] " << Hex(run.hash) << " over " << run.poses.size() << " bodies, " << run.jointsBroken
            << " joints torn, " << run.blocksBroken << " blocks broken\n";

  const char* update = std::getenv("RUBBLE_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(WriteGolden(run)) << "cannot write " << kGoldenFile;
    std::cout << "[ golden   ] rewrote " << kGoldenFile << "\n";
  }
  const Golden golden = ReadGolden();
  ASSERT_TRUE(golden.found) << kGoldenFile << " holds no hash; write it with\n  " << kUpdateCommand;
  EXPECT_EQ(Hex(run.hash), Hex(golden.hash))
      << "the poses after the chain differ from the stored ones (" << run.poses.size() << " bodies now, "
      << golden.bodies << " stored).\nIf the change to the simulation is meant, rewrite the stored value with\n  "
      << kUpdateCommand << "\nand say why in the commit message.";
}

TEST(Determinism, SecondRunInTheSameProcessGivesTheSameHash) {
  const ChainRun& first = FirstRun();
  const ChainRun second = PlayChain();
  ASSERT_EQ(second.poses.size(), first.poses.size());
  size_t firstDifferent = 0;
  while (firstDifferent < first.poses.size() &&
         HashPoses({first.poses[firstDifferent]}) == HashPoses({second.poses[firstDifferent]}))
    ++firstDifferent;
  EXPECT_EQ(Hex(second.hash), Hex(first.hash))
      << "state left over from the first run (or timing) changed the second; body " << firstDifferent
      << " is the first that differs";
}

// One ulp in any component of the first, a middle or the last body's pose of the real run
// changes the hash.
TEST(Determinism, OneUlpInAnyPoseChangesTheHash) {
  const std::vector<BodyPose>& poses = FirstRun().poses;
  ASSERT_FALSE(poses.empty());
  const std::uint64_t base = HashPoses(poses);
  for (size_t body : {size_t(0), poses.size() / 2, poses.size() - 1}) {
    for (int component = 0; component < 7; ++component) {
      std::vector<BodyPose> nudged = poses;
      BodyPose& pose = nudged[body];
      float* values[7] = {&pose.position.x, &pose.position.y, &pose.position.z, &pose.rotation.x,
                          &pose.rotation.y, &pose.rotation.z, &pose.rotation.w};
      *values[component] = std::nextafter(*values[component], INFINITY);
      EXPECT_NE(HashPoses(nudged), base) << "body " << body << ", component " << component;
    }
  }
  std::vector<BodyPose> oneLess(poses.begin(), poses.end() - 1);
  EXPECT_NE(HashPoses(oneLess), base) << "a body gone changes it too";
}

}  // namespace
}  // namespace rubble
