// Fuzzes importing a building file from arbitrary bytes into a store holding one building:
// the import either refuses (and the store keeps exactly its building) or adds one building
// whose blocks all pass the file checks.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "buildings/BuildingFile.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (rubble::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  rubble::PrefabData store;
  rubble::BuildingData kept;
  kept.BlockDataTmpList.push_back({"base_block", {1, 2, 3}, {0, 0, 0, 1}});
  store.LvlList.Add("kept-1", kept);
  const rubble::BuildingList before = store.LvlList;

  std::string_view text(reinterpret_cast<const char*>(data), size);
  rubble::StoreImportResult result = rubble::ImportBuildingIntoStore(store, text);
  if (!result.ok) {
    if (!(store.LvlList == before) || result.message.empty()) std::abort();
    return 0;
  }
  const rubble::BuildingData* added = store.LvlList.Find(result.key);
  if (store.LvlList.Count() != 2 || !added || store.LvlList.At(0)->second != kept) std::abort();
  if (added->BlockDataList)
    for (const rubble::BlockData& block : *added->BlockDataList)
      for (std::int32_t joint : block.FJList)
        if (joint < 0 || std::size_t(joint) >= added->BlockDataList->size()) std::abort();
  return 0;
}
