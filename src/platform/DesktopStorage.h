#pragma once
// Storage on the local file system. Atomic writes go to "<file>.saving" in the same folder,
// are flushed and fsync'ed, then renamed over the target, and the folder is fsync'ed so the
// rename itself survives a power loss.
#include <set>

#include "platform/Storage.h"

namespace rubble {

class DesktopStorage : public Storage {
 public:
  // Uses the given folder as the data folder (the game's --data-dir option).
  explicit DesktopStorage(std::string dataFolder);

  // The per-user data folder the platform gives the game (SDL_GetPrefPath); falls back to
  // "./rubble-data" with a log line when the platform gives none.
  static std::string UserDataFolder();

  std::string DataFolder() const override { return dataFolder_; }
  bool Exists(const std::string& path) const override;
  bool CreateFolder(const std::string& path) override;
  std::vector<std::string> ListFolder(const std::string& folder) const override;
  ReadResult ReadFile(const std::string& path, std::size_t maxBytes) override;
  WriteResult WriteFileAtomic(const std::string& path, std::string_view bytes) override;
  WriteResult Rename(const std::string& from, const std::string& to) override;

 private:
  std::string dataFolder_;
  std::set<std::string> reportedFolders_;  // folders whose failure was logged already
};

}  // namespace rubble
