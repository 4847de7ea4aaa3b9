#pragma once
// Storage held in memory for tests. Records every call in order ("read <path>",
// "write <path>", ...) and can be told to fail writes, renames or reads, or to be full, to
// exercise error paths.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Storage.h"

namespace rubble {

class MemoryStorage : public Storage {
 public:
  explicit MemoryStorage(std::string dataFolder = "/data");

  std::string DataFolder() const override { return dataFolder_; }
  bool Exists(const std::string& path) const override;
  bool CreateFolder(const std::string& path) override;
  std::vector<std::string> ListFolder(const std::string& folder) const override;
  ReadResult ReadFile(const std::string& path, std::size_t maxBytes) override;
  WriteResult WriteFileAtomic(const std::string& path, std::string_view bytes) override;
  WriteResult Rename(const std::string& from, const std::string& to) override;

  // Test controls and inspection.
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  std::vector<std::string> calls;
  int failWrites = 0;   // the next this-many writes fail (no change to files)
  int failRenames = 0;  // the next this-many renames fail
  bool failReads = false;
  // A full disk: a write fails when the files would then hold more than this many bytes.
  std::size_t capacityBytes = SIZE_MAX;

 private:
  std::string dataFolder_;
};

}  // namespace rubble
