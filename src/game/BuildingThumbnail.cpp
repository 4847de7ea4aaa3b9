/*
 * Turns a building into PNG bytes, and such bytes back into a texture. BuildingMesh merges the
 * blocks on the CPU, and DrawThumbnail renders the result in the GL context that is current and
 * encodes it. RenderBuildingThumbnail opens an offscreen session for that, while
 * ContextBuildingPictures relies on the context its caller has. Failure to draw gives empty bytes
 * and a log line, so callers can go on without a picture.
 */
#include "game/BuildingThumbnail.h"

#include "buildings/BlockCatalogue.h"
#include "buildings/BuildingPlacement.h"
#include "content/BlockMeshes.h"
#include "engine/app/OffscreenSession.h"
#include "engine/core/Log.h"
#include "engine/render/PngDecode.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/MeshPicture.h"

namespace rubble {

Mesh BuildingMesh(const BuildingData& building) {
  Mesh all;
  for (const BlockDataTmp& block : building.BlockDataTmpList) {
    std::optional<int> kind = KindOf(block.BlockName);
    MeshRef mesh = kind ? BlockMesh(*kind) : nullptr;
    if (!mesh) continue;
    const Vector3 position = ToVector3(block.BlockPosition);
    const Quaternion rotation = ToQuaternion(block.BlockRotation);
    // Taken before the block's vertices are appended, because its indices count from its own
    // vertex 0. After a first block of 24 vertices, index 5 of the second becomes 29.
    const auto first = std::uint32_t(all.vertices.size());
    // Turned about the block's own origin first, then moved; the normals below are only turned,
    // since a direction has no position.
    for (const Vector3& v : mesh->vertices) all.vertices.push_back(rotation * v + position);
    if (mesh->normals.size() == mesh->vertices.size())
      for (const Vector3& n : mesh->normals) all.normals.push_back(rotation * n);
    for (std::uint32_t index : mesh->indices) all.indices.push_back(first + index);
  }
  // Normals for every vertex: when a kind's mesh came without them, they are made again.
  if (all.normals.size() != all.vertices.size()) all.RecalculateNormals();
  return all;
}

namespace {

std::vector<std::uint8_t> DrawThumbnail(const Mesh& mesh, int pixels, std::string& error) {
  std::unique_ptr<MeshPicture> pictures = MeshPicture::Create(error);
  if (!pictures) return {};
  const Image image = pictures->Read(pictures->Render(mesh, {0.80f, 0.36f, 0.24f, 1}, pixels));
  pictures.reset();  // its textures go while the context is still current
  return Screenshot::EncodePng(image);
}

void NoThumbnail(const std::string& error) { Log::Info("buildings: no thumbnail for the building file (" + error + ")"); }

}  // namespace

std::vector<std::uint8_t> RenderBuildingThumbnail(const BuildingData& building, int pixels) {
  const Mesh mesh = BuildingMesh(building);
  // With nothing to draw it returns before a context is opened, and logs nothing.
  if (mesh.indices.empty()) return {};
  std::string error;
  // The session has to stay alive until DrawThumbnail returns, as the drawing uses its context.
  std::unique_ptr<OffscreenSession> session = OffscreenSession::Open(pixels, pixels, error);
  std::vector<std::uint8_t> png = session ? DrawThumbnail(mesh, pixels, error) : std::vector<std::uint8_t>{};
  if (png.empty()) NoThumbnail(error);
  return png;
}

ContextBuildingPictures::ContextBuildingPictures(int pixels) : pixels_(pixels) {}

// Defined here because the header only declares MeshPicture, and unique_ptr needs the full type to
// delete it.
ContextBuildingPictures::~ContextBuildingPictures() = default;

std::vector<std::uint8_t> ContextBuildingPictures::Thumbnail(const BuildingData& building) {
  const Mesh mesh = BuildingMesh(building);
  if (mesh.indices.empty()) return {};
  std::string error;
  std::vector<std::uint8_t> png = DrawThumbnail(mesh, pixels_, error);
  if (png.empty()) NoThumbnail(error);
  return png;
}

UiTexture ContextBuildingPictures::Show(const std::vector<std::uint8_t>& png) {
  const Image image = DecodePng(png);
  if (image.empty()) return {};
  std::string error;
  // Created for the first picture and kept for later ones. After a failure shown_ stays null, so
  // the next call tries again.
  if (!shown_ && !(shown_ = MeshPicture::Create(error))) return {};
  return shown_->Upload(image);
}

// Textures handed out by Show go with it and must not be drawn afterwards; the next Show starts a
// new MeshPicture.
void ContextBuildingPictures::ReleaseShown() { shown_.reset(); }

}  // namespace rubble
