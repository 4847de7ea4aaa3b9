#include "weapons/BrickCheck.h"

#include <array>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Scene.h"
#include "weapons/WeaponsHost.h"
#include "weapons/ContactObjects.h"
#include "weapons/PoolGO.h"

namespace rubble {

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Kinds whose fragments must stay upright: they are only ever turned about their vertical axis.
bool TurnsOnlyUpright(std::string_view key) {
  static constexpr std::array<std::string_view, 5> kinds = {"beams_block_x_4_", "window_block_x_4_",
                                                            "column_support_block_", "glass_2_block_",
                                                            "window_2_block_"};
  for (std::string_view kind : kinds)
    if (key == kind) return true;
  return false;
}

}  // namespace

void BrickCheck::Start() {
  qualityLevel = QualitySettings::GetQualityLevel();
  blockName = gameObject().name;
  noFlip = Contains(blockName, "stairs_block_solo") && !Contains(blockName, "stairs_block_solo_floor");
  settled = false;
  if (GameObject* holder = scene().FindWithTag("uiController")) uiController = InterfaceRef<WeaponsHost>::Find(*holder);
  ReadShares();
  knockSound = GetComponent<AudioSource>();
}

void BrickCheck::ReadShares() {
  const GameData* data = uiController ? uiController->weaponRecord() : nullptr;
  if (!data) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      Log::Warning("BrickCheck: no game-flow controller (tag \"uiController\") with a settings record; blocks use the default fragment shares");
    }
    return;
  }
  keepWholePercent = data->PartsLvlZero;
  partsOnePercent = data->PartsLvlOne;
  partsTwoPercent = data->PartsLvlTwo;
}

bool BrickCheck::ImpactBreaks(const std::string& otherTag, float speed, float m, bool blastSphere) {
  if (otherTag == "sphere") return speed >= m;
  if (otherTag == "brick") return speed >= 0.65f * m;
  if (otherTag == "rocket") return speed >= 0.01f * m;
  if (otherTag == "c4") return blastSphere;
  if (otherTag == "brickPart") return speed >= 1.7f * m;
  if (otherTag == "base") return speed >= 1.5f * m;
  return false;
}

BrickCheck::Outcome BrickCheck::OutcomeOf(int roll, int keepWhole, int partsOne, int partsTwo) {
  const int a = keepWhole, b = a + partsOne, c = b + partsTwo;
  if (a < roll && roll < b) return Outcome::Variant1;
  if (b < roll && roll < c) return Outcome::Variant2;
  if (roll > c) return Outcome::Variant3;
  return roll < a ? Outcome::WholeWithKnock : Outcome::WholeSilent;
}

bool BrickCheck::RollReleasesSmoke(int roll) { return roll >= 23 && roll <= 29; }

void BrickCheck::OnCollisionEnter(const Collision& collision) {
  if (settled) return;
  impactSpeed = collision.relativeVelocity.magnitude();
  GameObject* other = OtherBodyObject(collision);
  if (!other) return;
  bool blastSphere = collision.collider && collision.collider->kind() == ColliderKind::Sphere;
  if (ImpactBreaks(other->tag, impactSpeed, minMagnitude, blastSphere)) BreakIntoParts();
}

void BrickCheck::BreakIntoParts() {
  partKey = brickTag;
  breaking = false;
  breakRoll = Random::Range(1, 101);
  flipRoll = Random::Range(1, 4);
  if (breakRoll < keepWholePercent && knockSound) knockSound->Play();

  Outcome outcome = OutcomeOf(breakRoll, keepWholePercent, partsOnePercent, partsTwoPercent);
  if (outcome == Outcome::WholeWithKnock || outcome == Outcome::WholeSilent) {
    settled = true;
    return;
  }
  FlipForVariant(flipRoll);
  partKey += outcome == Outcome::Variant1 ? "1" : outcome == Outcome::Variant2 ? "2" : "3";
  breaking = true;

  PoolGO* pool = PoolGO::PoolData.get();
  Vector3 position = transform().position();
  Quaternion rotation = transform().rotation();
  partGroup = pool ? pool->SpawnFromPool(partKey, position, rotation) : nullptr;
  settled = true;
  if (!partGroup) {
    // Without its fragments the block stays as it is rather than vanishing.
    Log::Error("BrickCheck on '" + blockName + "': no part group \"" + partKey + "\" in the pool; the block stays whole");
    return;
  }
  if (qualityLevel > 3 && RollReleasesSmoke(breakRoll) && !Contains(blockName, "glass")) {
    smokeEffect = pool->SpawnFromPool("building_parts_with_smoke", position, rotation);
    if (smokeEffect) smokeEffect->SetActive(true);
  }
  // Off at once, not only at the end of the frame: a frame that runs another physics step would
  // otherwise step the fragments inside the block, which blows them apart, so the outcome of a
  // hit would hang on the frame rate.
  gameObject().SetActive(false);
  partGroup->SetActive(true);
  Destroy(gameObject());
  ++breaks_;
}

// Composes the block's rotation with a turn about its own axes, by roll and kind:
//   roll | other kinds                      | the five upright-only kinds
//   1    | (180, 180, 0): half-turn about z | (0, 180, 0): half-turn about y
//   2    | (0, 180, 0)                      | (0, 180, 0)
//   3    | (180, 0, 0): half-turn about x   | no turn
// Stairs (but not stair floors) are never turned.
void BrickCheck::FlipForVariant(int roll) {
  if (noFlip) return;
  const bool upright = TurnsOnlyUpright(partKey);
  Vector3 turn;
  switch (roll) {
    case 1: turn = upright ? Vector3{0, 180, 0} : Vector3{180, 180, 0}; break;
    case 2: turn = {0, 180, 0}; break;
    case 3:
      if (upright) return;
      turn = {180, 0, 0};
      break;
    default: return;
  }
  transform().SetRotation(transform().rotation() * Quaternion::Euler(turn));
}

}  // namespace rubble
