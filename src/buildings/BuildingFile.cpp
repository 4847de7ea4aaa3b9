#include "buildings/BuildingFile.h"

#include <cmath>
#include <set>

#include "buildings/BlockCatalogue.h"
#include "engine/core/Log.h"
#include "records/Base64.h"
#include "records/RecordJson.h"

namespace rubble {

namespace {

// The file's own record; the building inside it is the store's BuildingData as it is.
struct BuildingFileRecord {
  std::string format;
  std::int32_t version = 0;
  std::string name;
  std::int32_t fjBreakForce = 0;
  std::int32_t fjBreakTorque = 0;
  BuildingData building;
  std::string thumbnail;

  template <class Self, class Visitor>
  static void Reflect(Self& s, Visitor& v) {
    v("format", s.format);
    v("version", s.version);
    v("name", s.name);
    v("fjBreakForce", s.fjBreakForce);
    v("fjBreakTorque", s.fjBreakTorque);
    v("building", s.building);
    v("thumbnail", s.thumbnail);
  }
};

// Members a file may leave out: a name, a picture, and the breakable blocks of a building
// that was never generated.
bool MayBeMissing(const std::string& path) {
  return path == "name" || path == "thumbnail" || path == "building.BlockDataList";
}

bool KnownKind(const std::string& name) {
  for (const BlockKindInfo& kind : BlockKinds())
    if (kind.name == name) return true;
  return false;
}

std::string CheckPose(const std::string& where, const RecordVector3& p, const RecordQuaternion& q,
                      const BuildingFileLimits& limits) {
  for (float c : {p.x, p.y, p.z}) {
    if (!std::isfinite(c)) return where + " has a position that is not a finite number";
    if (std::fabs(c) > limits.maxCoordinate)
      return where + " lies outside the world (a coordinate beyond " + std::to_string(int(limits.maxCoordinate)) + ")";
  }
  for (float c : {q.x, q.y, q.z, q.w})
    if (!std::isfinite(c)) return where + " has a rotation that is not a finite number";
  const double length = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
  if (std::fabs(length - 1) > limits.rotationTolerance) return where + " has a rotation that is not a unit quaternion";
  return {};
}

template <class Block>
std::string CheckBlocks(const std::vector<Block>& blocks, const char* list, const BuildingFileLimits& limits) {
  if (blocks.size() > limits.maxBlocks)
    return std::string(list) + " has " + std::to_string(blocks.size()) + " blocks; at most " +
           std::to_string(limits.maxBlocks) + " are allowed";
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
    if (!KnownKind(blocks[i].BlockName)) return where + " has an unknown block kind \"" + blocks[i].BlockName + "\"";
    if (std::string error = CheckPose(where, blocks[i].BlockPosition, blocks[i].BlockRotation, limits); !error.empty())
      return error;
  }
  return {};
}

std::string CheckJoints(const std::vector<BlockData>& blocks) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    std::set<std::int32_t> seen;
    for (std::int32_t joint : blocks[i].FJList) {
      const std::string where = "BlockDataList[" + std::to_string(i) + "]";
      if (joint < 0 || std::size_t(joint) >= blocks.size())
        return where + " is joined to block " + std::to_string(joint) + ", which is not in the building";
      if (!seen.insert(joint).second) return where + " is joined to block " + std::to_string(joint) + " twice";
    }
  }
  return {};
}

std::string FirstOf(const std::vector<std::string>& paths, std::size_t count) {
  return paths.empty() ? std::to_string(count) + " members" : paths.front();
}

// Why the record read from the file cannot be played, or "" when it can.
std::string CheckRecord(const BuildingFileRecord& record, const ConversionReport& report,
                        const BuildingFileLimits& limits) {
  if (record.format != kBuildingFileFormat) return "it is not a building file (no \"format\": \"rubble-building\")";
  if (record.version != kBuildingFileVersion)
    return "its format version " + std::to_string(record.version) + " is not supported (this game reads version " +
           std::to_string(kBuildingFileVersion) + ")";
  if (report.unconvertibleCount > 0)
    return "the value of " + FirstOf(report.unconvertible, report.unconvertibleCount) + " cannot be read";
  for (const std::string& path : report.missing)
    if (!MayBeMissing(path)) return "it has no " + path;
  if (report.missingCount > report.missing.size()) return "it lacks " + std::to_string(report.missingCount) + " members";
  if (std::string error = CheckBlocks(record.building.BlockDataTmpList, "BlockDataTmpList", limits); !error.empty())
    return error;
  if (record.building.BlockDataList) {
    if (std::string error = CheckBlocks(*record.building.BlockDataList, "BlockDataList", limits); !error.empty())
      return error;
    if (std::string error = CheckJoints(*record.building.BlockDataList); !error.empty()) return error;
  }
  if (record.fjBreakForce < 0 || record.fjBreakTorque < 0) return "its joint limits are negative";
  return {};
}

// A name from a file as it may be shown or printed: control characters become "?", and it
// is cut at 80 bytes (at a character boundary).
std::string ShownName(const std::string& name) {
  std::string shown;
  for (unsigned char c : name) {
    if (shown.size() >= 80 && (c & 0xC0) != 0x80) break;
    shown += c < 0x20 || c == 0x7f ? '?' : char(c);
  }
  return shown;
}

std::string SizeText(std::size_t bytes) {
  return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB";
}

}  // namespace

std::string ExportBuildingFile(const BuildingFileContent& content) {
  BuildingFileRecord record;
  record.format = kBuildingFileFormat;
  record.version = kBuildingFileVersion;
  record.name = content.name;
  record.fjBreakForce = content.fjBreakForce;
  record.fjBreakTorque = content.fjBreakTorque;
  record.building = content.building;
  if (!content.thumbnailPng.empty()) record.thumbnail = Base64Encode(content.thumbnailPng);
  return ToRecordJson(record);
}

std::optional<std::string> ExportStoredBuilding(const PrefabData& store, int position, std::int32_t fjBreakForce,
                                                std::int32_t fjBreakTorque,
                                                const std::vector<std::uint8_t>& thumbnailPng) {
  const BuildingList::Entry* entry = store.LvlList.At(position);
  if (!entry) return std::nullopt;
  BuildingFileContent content;
  content.name = "Building " + std::to_string(position + 1);
  content.building = entry->second;
  content.fjBreakForce = fjBreakForce;
  content.fjBreakTorque = fjBreakTorque;
  content.thumbnailPng = thumbnailPng;
  return ExportBuildingFile(content);
}

BuildingFileImport ImportBuildingFile(std::string_view text, const BuildingFileLimits& limits) {
  BuildingFileImport result;
  if (text.size() > limits.maxBytes) {
    result.error = "the file is too large (" + SizeText(text.size()) + "; at most " + SizeText(limits.maxBytes) + ")";
    return result;
  }
  ConversionReport report;
  RecordReadResult read;
  std::optional<BuildingFileRecord> record = ReadRecordJson<BuildingFileRecord>(text, report, &read);
  if (!record) {
    result.error = "it is not a building file: " + read.error;
    return result;
  }
  if (std::string error = CheckRecord(*record, report, limits); !error.empty()) {
    result.error = std::move(error);
    return result;
  }
  BuildingFileContent content;
  if (!record->thumbnail.empty()) {
    static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto png = Base64Decode(record->thumbnail);
    if (!png || png->size() < 8 || !std::equal(kPngSignature, kPngSignature + 8, png->begin())) {
      result.error = "its thumbnail is not a Base64 PNG picture";
      return result;
    }
    content.thumbnailPng = std::move(*png);
  }
  content.name = ShownName(record->name);
  content.building = std::move(record->building);
  content.fjBreakForce = record->fjBreakForce;
  content.fjBreakTorque = record->fjBreakTorque;
  result.content = std::move(content);
  return result;
}

StoreImportResult ImportBuildingIntoStore(PrefabData& store, std::string_view text, const BuildingFileLimits& limits) {
  StoreImportResult result;
  BuildingFileImport file = ImportBuildingFile(text, limits);
  if (!file.content) {
    result.reason = file.error;
    result.message = "The building file was refused: " + file.error + ".";
    Log::Warning("buildings: " + result.message);
    return result;
  }
  // A new key could meet one made at the same second with the same number; try again then.
  std::string key = PrefabData::NewBuildingKey();
  for (int attempt = 0; attempt < 100 && store.LvlList.Contains(key); ++attempt) key = PrefabData::NewBuildingKey();
  if (!store.LvlList.Add(key, std::move(file.content->building))) {
    result.reason = "no free building key could be made";
    result.message = "The building file was refused: " + result.reason + ".";
    return result;
  }
  const std::string name = file.content->name.empty() ? std::string("the building") : "\"" + file.content->name + "\"";
  result.ok = true;
  result.key = key;
  result.name = file.content->name;
  result.message = "Imported " + name + " as building " + std::to_string(store.LvlList.PositionOf(key) + 1) + ".";
  return result;
}

}  // namespace rubble
