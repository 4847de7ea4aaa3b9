// Fuzzes the building store read from arbitrary bytes, as the game meets a damaged
// "userBuildingsData": through LoadOrCreate with in-memory storage that already holds an
// older copy of the file, then the store's navigation and the checks every block passes
// before it is placed. Whatever the bytes, the game must end with a store that loads, and the
// player's original must still exist somewhere (the file itself or a copy beside it).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "buildings/BlockPoseCheck.h"
#include "engine/core/Log.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/PrefabData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (rubble::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  rubble::MemoryStorage storage;
  rubble::RecordStorage records(storage, "fuzzPhrase");
  rubble::RecordingLocalization localization;
  rubble::RecordingAnalytics analytics;
  rubble::RecordContext context{records, localization, analytics};
  const std::string path = records.PathOf(rubble::PrefabData::kIdentifier);
  storage.files[path] = bytes;
  storage.files[path + ".partial-20260101-000000"] = bytes.substr(0, bytes.size() / 2);

  auto store = rubble::PrefabData::Load(context);
  if (!store) std::abort();
  bool kept = false;
  for (const auto& [name, content] : storage.files) kept = kept || (name != path + ".partial-20260101-000000" && content == bytes);
  if (!kept && !bytes.empty()) std::abort();

  store->IndexOfCurrentKey();
  store->NextBuilding();
  store->PreviousBuilding();
  store->KeyAtCurrentIndex();
  for (const auto& [key, building] : store->LvlList) {
    if (building.BlockDataList && building.BlockDataList->size() <= rubble::kMaxBlocksPerBuilding)
      for (const rubble::BlockData& block : *building.BlockDataList)
        rubble::UnplaceableBlockReason(block.BlockPosition, block.BlockRotation);
    for (const rubble::BlockDataTmp& block : building.BlockDataTmpList)
      rubble::UnplaceableBlockReason(block.BlockPosition, block.BlockRotation);
  }
  // What the game saves must load back to the same text.
  if (rubble::PrefabData::Save(context, *store)) {
    records.encode = false;
    auto again = records.Load<rubble::PrefabData>(rubble::PrefabData::kIdentifier);
    if (!again.record || rubble::ToRecordJson(*again.record) != rubble::ToRecordJson(*store)) std::abort();
  }
  rubble::PrefabData::data.reset();
  return 0;
}
