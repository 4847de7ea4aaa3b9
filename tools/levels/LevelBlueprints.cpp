#include "LevelBlueprints.h"

#include <functional>

#include "buildings/BlockCatalogue.h"
#include "buildings/BuildingPlacement.h"

namespace rubble::levels {

namespace {

// Block kinds (catalogue order).
enum Kind {
  kBase = 0,       // 2 x 3.5 x 0.4
  kBeams = 1,      // 8 x 3.5 x 0.4
  kGlass = 2,      // 8 x 3.5 x 0.1
  kWallLarge = 3,  // 8 x 7 x 0.4
  kWall = 4,       // 8 x 3.5 x 0.4
  kWindow = 5,     // 8 x 3.5 x 0.4
  kSupport = 6,    // 8 x 0.8 x 1.896, a beam along x
  kColumn = 7,     // 1.136 x 6.6 x 1.136
  kWindow2 = 8,    // 8 x 7.8 x 0.4
  kGlass2 = 9,     // 7.123 x 7.035 x 0.105
  kStairs = 10,    // 6.518 x 3.627 x 2.5, rising along +x
  kSlab = 11,      // 8 x 0.4 x 7
};

constexpr float kGap = 0.001f;
constexpr float kBayX = 8.001f;   // slabs and walls side by side along x
constexpr float kBayZ = 7.001f;   // slabs side by side along z
constexpr float kStorey = 3.5f + kGap + 0.4f + kGap;  // walls and the slab on them
constexpr float kColumnHeight = 6.6f;

// Which facade block stands in bay `bay` of storey `storey`, on the front (`front`) or back.
using Facade = std::function<int(int storey, int bay, bool front)>;

Facade Same(int kind) {
  return [kind](int, int, bool) { return kind; };
}

// One storey of box rooms `bays` wide (x) and `depths` deep (z) with its floor slab on top:
// facade walls along x under the long edges of each slab, three narrow blocks across each end.
// (x0, z0) is the centre of the first room; y0 the height it stands on. Returns the height of
// the slab's top.
float Storey(Blueprint& b, float x0, float z0, float y0, int bays, int depths, int storey, const Facade& facade,
             int endKind = kBase) {
  const float wallY = y0 + kGap + 1.75f;
  for (int d = 0; d < depths; ++d) {
    const float zc = z0 + float(d) * kBayZ;
    for (int bay = 0; bay < bays; ++bay) {
      const float xc = x0 + float(bay) * kBayX;
      b.Add(facade(storey, bay, true), {xc, wallY, zc - 3.3f});
      b.Add(facade(storey, bay, false), {xc, wallY, zc + 3.3f});
    }
    for (float end : {x0 - 3.8f, x0 + float(bays - 1) * kBayX + 3.8f})
      for (float dz : {-2.001f, 0.0f, 2.001f}) b.Add(endKind, {end, wallY, zc + dz}, 90);
  }
  const float slabY = y0 + kGap + 3.5f + kGap + 0.2f;
  for (int d = 0; d < depths; ++d)
    for (int bay = 0; bay < bays; ++bay) b.Add(kSlab, {x0 + float(bay) * kBayX, slabY, z0 + float(d) * kBayZ});
  return slabY + 0.2f;
}

// A two-storey-high room row: tall walls along the long edges (`frontKind` < 0 leaves the
// front open), two narrow blocks stacked across each end, the slab on top. Returns its top.
float TallStorey(Blueprint& b, float x0, float z0, float y0, int bays, int frontKind, int backKind) {
  const float wallY = y0 + kGap + 3.5f;
  for (int bay = 0; bay < bays; ++bay) {
    const float xc = x0 + float(bay) * kBayX;
    if (frontKind >= 0) b.Add(frontKind, {xc, wallY, z0 - 3.3f});
    b.Add(backKind, {xc, wallY, z0 + 3.3f});
  }
  for (float end : {x0 - 3.8f, x0 + float(bays - 1) * kBayX + 3.8f})
    for (float dz : {-2.001f, 0.0f, 2.001f})
      for (int level = 0; level < 2; ++level)
        b.Add(kBase, {end, y0 + kGap + 1.75f + float(level) * (3.5f + kGap), z0 + dz}, 90);
  const float slabY = y0 + 2 * (kGap + 3.5f) + kGap + 0.2f;
  for (int bay = 0; bay < bays; ++bay) b.Add(kSlab, {x0 + float(bay) * kBayX, slabY, z0});
  return slabY + 0.2f;
}

// A block of `storeys` box storeys centred on the origin in x and z; returns the roof height.
float Block(Blueprint& b, int bays, int depths, int storeys, const Facade& facade, float xc = 0, float zc = 0,
            float y0 = 0, int endKind = kBase) {
  const float x0 = xc - float(bays - 1) * kBayX * 0.5f;
  const float z0 = zc - float(depths - 1) * kBayZ * 0.5f;
  float y = y0;
  for (int s = 0; s < storeys; ++s) y = Storey(b, x0, z0, y, bays, depths, s, facade, endKind);
  return y;
}

// Narrow blocks standing along the long edges of a roof (every other place left open).
void Parapet(Blueprint& b, int bays, float xc, float zc, float roofY) {
  const float x0 = xc - float(bays - 1) * kBayX * 0.5f;
  for (int bay = 0; bay < bays; ++bay)
    for (float dx : {-3.0f, 0.0f, 3.0f})
      for (float dz : {-3.3f, 3.3f}) b.Add(kBase, {x0 + float(bay) * kBayX + dx, roofY + kGap + 1.75f, zc + dz});
}

// A column stack of `count` columns standing at (x, y0, z).
float ColumnStack(Blueprint& b, float x, float z, float y0, int count) {
  float y = y0;
  for (int i = 0; i < count; ++i) {
    b.Add(kColumn, {x, y + kGap + kColumnHeight * 0.5f, z});
    y += kGap + kColumnHeight;
  }
  return y;
}

// A deck cell: four column stacks under the corners of a slab, two support beams along x on
// them and the slab on the beams. Returns the slab's top.
float ColumnCell(Blueprint& b, float xc, float zc, float y0, int columnsHigh) {
  float top = 0;
  for (float dx : {-3.432f, 3.432f})
    for (float dz : {-2.932f, 2.932f}) top = ColumnStack(b, xc + dx, zc + dz, y0, columnsHigh);
  const float beamY = top + kGap + 0.4f;
  for (float dz : {-2.552f, 2.552f}) b.Add(kSupport, {xc, beamY, zc + dz});
  const float slabY = beamY + 0.4f + kGap + 0.2f;
  b.Add(kSlab, {xc, slabY, zc});
  return slabY + 0.2f;
}

// ---- the levels ----

Blueprint SmallHouse() {
  Blueprint b{"Small house", {}};
  float roof = Block(b, 1, 1, 2, [](int storey, int, bool front) { return storey == 0 && front ? kWall : kWindow; });
  ColumnStack(b, 2.5f, 1.5f, roof, 1);  // chimney
  return b;
}

Blueprint RowHouses() {
  Blueprint b{"Row houses", {}};
  const int kinds[] = {kWindow, kWall, kBeams, kWindow, kWall};
  float roof = Block(b, 5, 1, 2, [&](int, int bay, bool) { return kinds[bay]; });
  for (int bay = 0; bay < 5; bay += 2) ColumnStack(b, -16.002f + float(bay) * kBayX + 2.5f, 1.5f, roof, 1);
  return b;
}

Blueprint TimberBarn() {
  Blueprint b{"Timber barn", {}};
  Block(b, 3, 1, 2, Same(kBeams), 0, 0, 0, kBase);
  return b;
}

Blueprint ShoppingArcade() {
  Blueprint b{"Shopping arcade", {}};
  float roof = Block(b, 6, 1, 3, [](int storey, int bay, bool front) {
    if (storey == 0) return front ? kGlass : kWall;
    return (bay + storey) % 2 ? kWindow : kWall;
  });
  Parapet(b, 6, 0, 0, roof);
  return b;
}

Blueprint ApartmentBlock() {
  Blueprint b{"Apartment block", {}};
  Block(b, 4, 1, 6, [](int storey, int, bool) { return storey == 0 ? kWall : kWindow; });
  return b;
}

Blueprint OfficeBlock() {
  Blueprint b{"Office block", {}};
  float roof = Block(b, 3, 2, 5, [](int storey, int bay, bool) { return storey % 2 == 0 || bay == 1 ? kWindow : kWall; });
  ColumnStack(b, 0, 0, roof, 2);  // an antenna
  return b;
}

Blueprint GlassTower() {
  Blueprint b{"Glass tower", {}};
  Block(b, 2, 1, 10, [](int storey, int, bool) { return storey == 0 ? kWall : kGlass; });
  return b;
}

Blueprint TwinTowers() {
  Blueprint b{"Twin towers", {}};
  for (float x : {-12.0015f, 12.0015f})
    Block(b, 1, 1, 12, [](int storey, int, bool front) { return storey % 3 == 0 && front ? kWall : kWindow; }, x);
  return b;
}

Blueprint Skyscraper() {
  Blueprint b{"Skyscraper", {}};
  // Setbacks: a wide base, a narrower middle and a slender top, each tier standing on the
  // roof slabs of the one below.
  struct Tier {
    int bays, depths, storeys;
  };
  const Tier tiers[] = {{6, 3, 6}, {4, 3, 8}, {2, 2, 6}};
  float y = 0;
  int storey = 0;
  for (const Tier& tier : tiers) {
    const int first = storey;
    auto facade = [first](int s, int bay, bool) {
      const int level = first + s;
      if (level == 0) return bay % 2 ? kGlass : kWall;
      return level % 6 == 0 ? kWall : kWindow;
    };
    y = Block(b, tier.bays, tier.depths, tier.storeys, facade, 0, 0, y);
    storey += tier.storeys;
  }
  // Twenty storeys: at the players' limits the lowest two tear under the weight above them as
  // soon as anything wakes the tower (2,447 joints). At four times it stands woken whole, and a
  // default quake brings it down for four of eight epicentres (six of eight with blocks a
  // seventh as heavy at the players' limits).
  b.jointStrength = 4;
  return b;
}

Blueprint Viaduct() {
  Blueprint b{"Viaduct", {}};
  const int segments = 6;
  for (int s = 0; s < segments; ++s) {
    const float xc = (float(s) - float(segments - 1) * 0.5f) * kBayX;
    float deck = ColumnCell(b, xc, 0, 0, 2);
    for (float dx : {-2.001f, 0.0f, 2.001f})  // railings
      for (float dz : {-3.3f, 3.3f}) b.Add(kBase, {xc + dx, deck + kGap + 1.75f, dz});
  }
  return b;
}

Blueprint Castle() {
  Blueprint b{"Castle", {}};
  const int perSide = 2;
  const float side = float(perSide) * kBayX + 0.401f;  // outer size of the square ring
  const float h = side * 0.5f;
  for (int level = 0; level < 2; ++level) {
    const float y = float(level) * 7.001f + kGap + 3.5f;
    for (int i = 0; i < perSide; ++i) {
      const float along = float(i) * kBayX + 4.0f;
      // Pinwheel ring: each side's row ends against the next side's inner face.
      b.Add(kWallLarge, {-h + along, y, h - 0.2f});                 // north, from the west corner
      b.Add(kWallLarge, {h - 0.2f, y, h - along}, 90);              // east, from the north corner
      b.Add(kWallLarge, {h - along, y, -h + 0.2f});                 // south, from the east corner
      b.Add(kWallLarge, {-h + 0.2f, y, -h + along}, 90);            // west, from the south corner
    }
  }
  const float top = 2 * 7.001f + kGap;
  for (int i = 0; i < perSide; ++i)
    for (float d : {1.0f, 5.0f}) {  // battlements: two merlons a wall
      const float along = float(i) * kBayX + d + 1.0f;
      b.Add(kBase, {-h + along, top + 1.75f, h - 0.2f});
      b.Add(kBase, {h - 0.2f, top + 1.75f, h - along}, 90);
      b.Add(kBase, {h - along, top + 1.75f, -h + 0.2f});
      b.Add(kBase, {-h + 0.2f, top + 1.75f, -h + along}, 90);
    }
  for (float x : {-h - 0.6f, h + 0.6f})  // corner towers
    for (float z : {-h - 0.6f, h + 0.6f}) ColumnStack(b, x, z, 0, 3);
  Block(b, 1, 1, 3, [](int storey, int, bool) { return storey == 2 ? kWindow : kWall; });  // the keep
  return b;
}

Blueprint Ziggurat() {
  Blueprint b{"Ziggurat", {}};
  float y = 0;
  for (int tier = 0; tier < 4; ++tier) {
    const int n = 4 - tier;
    y = Block(b, n, n, 1, [tier](int, int bay, bool) { return (bay + tier) % 2 ? kWall : kWindow; }, 0, 0, y);
  }
  return b;
}

// Stepped stands: tier k's stairs stand on k storeys of walls and slabs (slabs turned so that
// their long side runs along z). `facing` turns the whole stand about the origin.
void Stand(Blueprint& b, float x0, int widths, int tiers, float facing) {
  const Quaternion turn = Quaternion::Euler(0, facing, 0);
  auto add = [&](int kind, Vector3 at, float yaw) { b.Add(kind, turn * at, yaw + facing); };
  const float z0 = -float(widths - 1) * kBayX * 0.5f;
  for (int k = 0; k < tiers; ++k) {
    const float xk = x0 + float(k) * kBayZ;  // tier k's front edge
    float y = 0;
    for (int level = 0; level < k; ++level) {
      for (int w = 0; w < widths; ++w) {
        const float z = z0 + float(w) * kBayX;
        for (float dx : {0.2f, 6.8f}) add(kWall, {xk + dx, y + kGap + 1.75f, z}, 90);
        add(kSlab, {xk + 3.5f, y + kGap + 3.5f + kGap + 0.2f, z}, 90);
      }
      y += kStorey;
    }
    for (int w = 0; w < widths; ++w)
      for (float dz : {-2.501f, 0.0f, 2.501f})
        add(kStairs, {xk + 3.259f, y + kGap + 1.8135f, z0 + float(w) * kBayX + dz}, 0);
  }
}

Blueprint StadiumStands() {
  Blueprint b{"Stadium stands", {}};
  Stand(b, 10, 4, 4, 0);
  Stand(b, 10, 4, 4, 180);
  b.jointStrength = 1.5;  // at the players' limits the woken stands tear 10 joints under their own weight
  return b;
}

Blueprint StairTower() {
  Blueprint b{"Stair tower", {}};
  // Tall rooms open at the front, one flight of stairs in each, turning from floor to floor.
  float y = 0;
  for (int storey = 0; storey < 5; ++storey) {
    b.Add(kStairs, {0, y + kGap + 1.8135f, -0.4f}, storey % 2 ? 180.0f : 0.0f);
    y = TallStorey(b, 0, 0, y, 1, -1, kWallLarge);
  }
  b.jointStrength = 1.5;  // the stair flights are heavy: at the players' limits a woken tower tears a joint
  return b;
}

Blueprint Temple() {
  Blueprint b{"Temple", {}};
  const int bays = 4, depths = 2;
  for (int d = 0; d < depths; ++d)
    for (int bay = 0; bay < bays; ++bay)  // the stylobate
      b.Add(kSlab, {(float(bay) - 1.5f) * kBayX, 0.201f, (float(d) - 0.5f) * kBayZ});
  for (int d = 0; d < depths; ++d)
    for (int bay = 0; bay < bays; ++bay)
      ColumnCell(b, (float(bay) - 1.5f) * kBayX, (float(d) - 0.5f) * kBayZ, 0.402f, 1);
  return b;
}

Blueprint Dominoes() {
  Blueprint b{"Dominoes", {}};
  for (int i = 0; i < 20; ++i) b.Add(kWallLarge, {-40.0f + float(i) * 4.0f, kGap + 3.5f, 0}, 90);
  Block(b, 1, 1, 1, Same(kWall), 42, 0);  // the shed at the end of the run
  return b;
}

Blueprint Factory() {
  Blueprint b{"Factory with chimney", {}};
  Block(b, 4, 1, 2, [](int storey, int bay, bool) { return storey == 1 ? kWindow : bay % 2 ? kBeams : kWall; });
  ColumnStack(b, 22, 0, 0, 10);
  return b;
}

Blueprint TallWalls() {
  Blueprint b{"Great hall", {}};
  // A hall of tall walls roofed with slabs, tall windows and a glass wall standing on the roof.
  const int bays = 3;
  const float x0 = -float(bays - 1) * kBayX * 0.5f;
  const float y = TallStorey(b, x0, 0, 0, bays, kWallLarge, kWallLarge);
  for (int bay = 0; bay < bays; ++bay) {
    const float xc = x0 + float(bay) * kBayX;
    b.Add(kWindow2, {xc, y + kGap + 3.9f, -3.3f});
    b.Add(kGlass2, {xc, y + kGap + 3.5175f, 3.3f});
  }
  return b;
}

}  // namespace

void Blueprint::Add(int kind, const Vector3& centre, float yaw) {
  BlockDataTmp block;
  block.BlockName = std::string(BlockKindName(kind));
  block.BlockPosition = ToRecord(centre);
  block.BlockRotation = ToRecord(Quaternion::Euler(0, yaw, 0));
  blocks.push_back(std::move(block));
}

Blueprint MenuBlueprint() {
  Blueprint b{"Menu building", {}};
  float roof = Block(b, 3, 2, 6, [](int storey, int bay, bool front) {
    if (storey == 0) return front && bay == 1 ? kGlass : kWall;
    if (front) return (storey + bay) % 3 == 0 ? kWall : kWindow;
    return storey % 2 ? kBeams : kWindow;
  });
  // A parapet along the front and back edges of the roof.
  for (int bay = 0; bay < 3; ++bay)
    for (float dx : {-3.0f, 0.0f, 3.0f})
      for (float z : {-kBayZ * 0.5f - 3.3f, kBayZ * 0.5f + 3.3f})
        b.Add(kBase, {float(bay - 1) * kBayX + dx, roof + kGap + 1.75f, z});
  return b;
}

std::vector<Blueprint> BuiltInBlueprints() {
  return {SmallHouse(),  RowHouses(), TimberBarn(), ShoppingArcade(), ApartmentBlock(), OfficeBlock(),
          GlassTower(),  TwinTowers(), Skyscraper(), Viaduct(),        Castle(),         Ziggurat(),
          StadiumStands(), StairTower(), Temple(),   Dominoes(),       Factory(),        TallWalls()};
}

}  // namespace rubble::levels
