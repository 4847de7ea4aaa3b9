#pragma once
// WeaponsHost: the weapons' part of the game flow, declared here so that the weapons never
// reach up to the screens. The game-flow controller (ui/UiController) implements the few
// virtual calls and carries this state under these names; the detonation chain and the
// earthquake run here (WeaponsHost.cpp) on that controller's object.
//
// Who holds it: ShotController, PoolGO, CheckFallingParts, CFourController and BrickCheck keep an
// InterfaceRef<WeaponsHost> to the controller (set by the composition, or found through the tag
// "uiController"). Every Ref below is an authored reference and may be empty; empty ones are
// skipped.
#include "engine/audio/AudioClip.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "records/GameData.h"
#include "records/LoadOrCreate.h"

namespace rubble {

class CFourController;
class Component;
class PoolGO;
class Rigidbody;
class ShotController;

class WeaponsHost {
 public:
  virtual ~WeaponsHost() = default;

  // ---- what the host provides ----
  // The flow's settings record (null before it is loaded): the selected weapon and its values.
  virtual GameData* weaponRecord() const = 0;
  // The record services, analytics included (null: saves and events are skipped).
  virtual RecordContext* services() const = 0;
  // The construction controller, handed on to the shot controller (may be null).
  virtual Component* constructionController() const = 0;
  // The component the chain's and the quake's stepped tasks run on; they stop with it.
  virtual Component& hostComponent() = 0;
  // Construction editing: whether taps now place and select template blocks (the editor's
  // block-change panel shows and the store lets blocks be added), and where a counted tap that
  // hit something on the shot controller's brickLayer goes. Without an editor: never.
  virtual bool ConstructionTapsOpen() const { return false; }
  virtual void ConstructionTap(GameObject& /*hit*/, const Vector3& /*point*/) {}
  // A tap in play came during the shot interval and launched nothing.
  virtual void ShotIgnored() {}

  // ---- state, authored or kept between calls ----
  Ref<GameObject> WeaponBoomBtn;       // the detonation button, shown or hidden as a whole
  Ref<GameObject> basePlatform;        // the ordinary ground, hidden while the earthquake platform stands
  Ref<GameObject> earthquakePlatform;  // template of the earthquake platform
  Ref<PoolGO> poolScript;
  Ref<ShotController> shotControllerScript;
  AudioClipPtr okClick;                // confirm click, played once on the host's AudioSource
  Vector3 earthquakeEpicenterDirection;
  Ref<GameObject> earthquakePlatformInstance;
  Ref<GameObject> earthquakePlate;
  Ref<Rigidbody> earthquakePlateBody;  // taken when a quake starts
  float shockInterval = 0;             // game seconds
  float shockStart = 0;                // game seconds

  // ---- the weapons' operations of the game flow ----
  // Shows the detonation button when the selected weapon is "c4" or "earthquake"; for other
  // weapons the button is left as it is.
  void RefreshBoomButton();
  void ShowBoomButton(bool shown);
  // The detonation button's press: the confirm click, then with "c4" the detonation chain (the
  // button hides; every active charge of the pool's "c4" queue, oldest throw first, goes off
  // i x C4Delay game seconds after the press), with "earthquake" a quake of
  // EarthquakeShocksCount shocks spread over EarthquakeDuration.
  void BoomButtonPressed();
  // With "earthquake" selected: a fresh platform from the template (the old one destroyed,
  // basePlatform hidden), a new random epicentre direction, the button shown. Otherwise the
  // platform is removed and basePlatform shown.
  void SetUpEarthquakePlatform();
  // One shock's push on the plate: `epicentre` x power x 1.2e8, its vertical part cut to a share
  // so the ground does not throw what stands on it (an impulse at the plate's centre of mass).
  static Vector3 ShockPush(const Vector3& epicentre, float power);
  // The angular impulse the same push gives the plate when it comes from below it, so the plate
  // rocks as well as swinging (WeaponsHost.cpp says how deep).
  static Vector3 RockingImpulse(const Vector3& push);
  // Stepped tasks of the chain and of the quake.
  Task DetonateAfter(Ref<CFourController> charge, float seconds);
  Task EarthquakeShock(float delay, bool lastShock);
};

}  // namespace rubble
