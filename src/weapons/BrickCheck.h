#pragma once
// Block damage, on every breakable block. Each collision is judged against the block's
// threshold `minMagnitude` (m) by what struck it, tested in this order:
//   "sphere" (ball)  speed >= m          "brick" (block)     speed >= 0.65 m
//   "rocket"         speed >= 0.01 m     "c4"                its blast sphere, at any speed
//   "brickPart"      speed >= 1.7 m      "base" (ground)     speed >= 1.5 m
// where speed is the length of the contact's relative velocity. A passing test rolls the break
// (BreakIntoParts): with the shares a, b, c of the settings record (65, 20, 10 by default) a
// roll of 1..100 keeps the block whole up to a, picks part group 1 strictly between a and
// a + b, 2 strictly between a + b and a + b + c, 3 above; a roll equal to a boundary keeps it
// whole. Either way the block is then judged ("settled") and ignores every later hit. A break
// replaces the block by a part group from the pool, placed where the block stood (possibly
// turned, FlipForVariant), and destroys the block at the end of the frame.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceRef.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponsHost.h"

namespace rubble {

class AudioSource;

class BrickCheck : public Component {
 public:
  // What a passing impact test leads to.
  enum class Outcome { WholeWithKnock, WholeSilent, Variant1, Variant2, Variant3 };

  float minMagnitude = 0;  // impact speed threshold, world units per second
  std::string brickTag;    // part-key prefix: the kind name + "_", e.g. "beams_block_x_4_"

  InterfaceRef<WeaponsHost> uiController;
  std::int32_t keepWholePercent = 65;
  std::int32_t partsOnePercent = 20;
  std::int32_t partsTwoPercent = 10;
  int qualityLevel = 0;
  std::string blockName;
  bool noFlip = false;
  Ref<AudioSource> knockSound;
  float impactSpeed = 0;
  int breakRoll = 0;
  int flipRoll = 0;
  std::string partKey;
  bool breaking = false;
  Ref<GameObject> partGroup;
  Ref<GameObject> smokeEffect;
  bool settled = false;

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;

  // Whether an impact at `speed` by an object tagged `otherTag` passes the test; `blastSphere`
  // tells whether the touching collider of a "c4" is a sphere collider.
  static bool ImpactBreaks(const std::string& otherTag, float speed, float minMagnitude, bool blastSphere);
  // What a roll of 1..100 gives with the three shares.
  static Outcome OutcomeOf(int roll, int keepWhole, int partsOne, int partsTwo);
  // Whether a roll may release the smoke effect (at high quality, and never for glass).
  static bool RollReleasesSmoke(int roll);

  // The roll and the replacement.
  void BreakIntoParts();
  // Turns the block about its own axes before the part group copies its pose (see the .cpp).
  void FlipForVariant(int roll);

  // Blocks replaced by part groups since the program started (the headless summary reads it).
  static std::int64_t breaksSinceStart() { return breaks_; }

 private:
  void ReadShares();
  static inline std::int64_t breaks_ = 0;
};

}  // namespace rubble
