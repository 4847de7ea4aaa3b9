#include "content/SceneObjects.h"

#include "content/ContentLayers.h"
#include "content/Effects.h"
#include "content/SceneTunables.h"
#include "content/WeaponTunables.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "weapons/CheckFallingParts.h"
#include "weapons/EarthquakeGenerator.h"
#include "weapons/GroundSpring.h"
#include "weapons/SlowTime.h"

namespace rubble {

namespace t = tunables;

namespace {

// A box-shaped object: drawn with the unit cube scaled to `size` (so it is instanced with
// every other cube) and collided as a box of the same size.
GameObject& SlabObject(Scene& scene, GameObject* templateParent, const char* name, const Vector3& size,
                       const Vector3& position, const Color* color) {
  GameObject& slab = templateParent ? scene.CreateObject(name, &templateParent->transform()) : scene.CreateObject(name);
  slab.SetLayer(layers::kGround);
  slab.transform().SetLocalPosition(position);
  slab.transform().SetLocalScale(size);
  if (color) {
    slab.AddComponent<MeshFilter>(Primitives::Cube());
    slab.AddComponent<MeshRenderer>(*color);
  }
  slab.AddComponent<BoxCollider>();  // unit box, scaled by the transform
  return slab;
}

// Plate and base float on springs to their place (GroundSpring): a shock swings them out along
// the epicentre, its vertical part included, and back, a few times, and the plate rocks on an
// angular spring of its own (the shock pushes it from below its centre), so the ground shakes
// under the building instead of sliding off with it. The plate turns about horizontal axes only
// (a turn about the vertical would spin the building round); the base does not turn: it rests
// on the floor, and a tilting base would dig into it. The hinge between them holds nothing at
// these masses: Bullet's solver drops a joint row whose inverse mass along it is below single
// precision's epsilon (1.2e-7); the plate's rows are far below (1.1e-7 along, 1e-10 about an
// axis). A plate light enough for its hinge would be thrown thousands of units a second by a
// shock, so the rocking is the plate's spring's, not the hinge's.
void AddQuakeBody(GameObject& piece, float mass, bool rocks) {
  auto& body = piece.AddComponent<Rigidbody>();
  body.SetMass(mass);
  body.SetUseGravity(false);  // the spring carries it
  body.SetConstraints(rocks ? RigidbodyConstraints::FreezeRotationY : RigidbodyConstraints::FreezeRotation);
  auto& spring = piece.AddComponent<GroundSpring>();
  spring.frequency = t::kQuakeFrequency;
  spring.heaveFrequency = t::kQuakeHeaveFrequency;
  spring.dampingRatio = t::kQuakeDampingRatio;
  spring.rockFrequency = t::kQuakeRockFrequency;
  spring.rockDampingRatio = t::kQuakeRockDampingRatio;
}

}  // namespace

GameObject& MakeGround(Scene& scene) {
  GameObject& ground = SlabObject(scene, nullptr, "basePlatform", t::kGroundSize, {0, -t::kGroundSize.y * 0.5f, 0}, &t::kGroundColor);
  ground.tag = "base";
  ground.GetComponent<BoxCollider>()->SetFriction(t::kGroundFriction);
  return ground;
}

GameObject& MakeKillFloor(Scene& scene) {
  GameObject& floor = SlabObject(scene, nullptr, "killFloor", t::kKillFloorSize,
                                 {0, t::kKillFloorDepth - t::kKillFloorSize.y * 0.5f, 0}, nullptr);
  floor.AddComponent<CheckFallingParts>();
  return floor;
}

GameObject& MakeSlowMotionZone(Scene& scene) {
  GameObject& zone = scene.CreateObject("slowMotionZone");
  zone.SetLayer(2);  // "Ignore Raycast"
  zone.transform().SetPosition(t::kSlowZoneCenter);
  zone.AddComponent<BoxCollider>(t::kSlowZoneSize).SetIsTrigger(true);
  auto& slow = zone.AddComponent<SlowTime>();
  slow.timeMin = t::kSlowTimeMin;
  slow.timeMax = t::kSlowTimeMax;
  slow.timeSpeed = t::kSlowTimeSpeed;
  slow.timeSlowInterval = t::kSlowTimeInterval;
  return zone;
}

GameObject& MakeEarthquakePlatformTemplate(Scene& scene) {
  GameObject& platform = scene.CreateTemplate("earthquakePlatform");
  GameObject& holder = scene.CreateObject("earthquake", &platform.transform());
  holder.tag = "earthquake";
  holder.SetLayer(layers::kGround);

  float plateY = -t::kQuakePlateSize.y * 0.5f;                       // top at 0
  float baseY = plateY - (t::kQuakePlateSize.y + t::kQuakeBaseSize.y) * 0.5f;
  float floorTop = baseY - t::kQuakeBaseSize.y * 0.5f;
  GameObject& plate = SlabObject(scene, &holder, "plane_block", t::kQuakePlateSize, {0, plateY, 0}, &t::kQuakePlateColor);
  plate.tag = "earthquake";
  AddQuakeBody(plate, t::kQuakePlateMass, true);
  plate.GetComponent<BoxCollider>()->SetFriction(t::kQuakePlateFriction);
  GameObject& base = SlabObject(scene, &holder, "quakeBase", t::kQuakeBaseSize, {0, baseY, 0}, &t::kQuakeBaseColor);
  base.tag = "earthquake";
  base.SetLayer(layers::kQuakeBase);  // under the plate: rubble passes it by (SceneBuilder::DefineLayers)
  AddQuakeBody(base, t::kQuakeBaseMass, false);

  GameObject& setup = scene.CreateObject("earthquakeGenerator", &holder.transform());
  setup.transform().SetLocalPosition({0, (plateY + baseY) * 0.5f, 0});
  setup.AddComponent<EarthquakeGenerator>().rbLayerMask = EarthquakeLayerMask();

  GameObject& floor = SlabObject(scene, &platform, "earthquakeFloor", t::kQuakeFloorSize,
                                 {0, floorTop - t::kQuakeFloorSize.y * 0.5f, 0}, &t::kGroundColor);
  floor.tag = "base";
  return platform;
}

GameObject& MakeSmokeEffectTemplate(Scene& scene) {
  GameObject& smoke = scene.CreateTemplate("building_parts_with_smoke");
  effects::AddDustCloud(smoke);
  GameObject& debris = scene.CreateObject("debris", &smoke.transform());
  effects::AddDebris(debris, {0.45f, 0.40f, 0.34f});
  return smoke;
}

}  // namespace rubble
