#pragma once
// Per-user file storage of the record files: the data folder, whole-file reads and atomic
// whole-file writes. Paths are full paths (the data folder joined with a file name by the
// caller). All calls are synchronous and made from the main thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

enum class ReadStatus {
  Ok,        // bytes hold the whole file
  Missing,   // nothing (no file, no folder) exists at the path
  TooLarge,  // the file is bigger than the limit the caller gave; nothing was read
  Failed,    // it exists but cannot be read (a folder, no permission, an I/O error)
};

struct ReadResult {
  ReadStatus status = ReadStatus::Failed;
  std::string bytes;
  std::string error;  // why, for the log, when status is not Ok
};

struct WriteResult {
  bool ok = false;
  std::string error;  // why, for the log and the caller, when not ok
};

class Storage {
 public:
  virtual ~Storage() = default;

  // The folder the record files live in, without a trailing slash.
  virtual std::string DataFolder() const = 0;

  // True when a file or a folder exists at the path.
  virtual bool Exists(const std::string& path) const = 0;

  // Creates the folder and its parents when missing; true when it exists afterwards. A
  // failure is logged once per path with its real cause (a file in the way, no permission,
  // a read-only file system), however often the caller retries.
  virtual bool CreateFolder(const std::string& path) = 0;

  // The names (not paths) of the entries of a folder, in no particular order; empty when it
  // cannot be listed.
  virtual std::vector<std::string> ListFolder(const std::string& folder) const = 0;

  // Reads the whole file, refusing files larger than maxBytes without reading them. Only
  // regular files are read: a pipe, a device or a socket at the path is refused (Failed)
  // without waiting on it.
  virtual ReadResult ReadFile(const std::string& path, std::size_t maxBytes) = 0;

  // Replaces the file's whole content atomically: readers (and a crash at any moment) see
  // either the old content or the new one, never a mix. The folder must exist.
  virtual WriteResult WriteFileAtomic(const std::string& path, std::string_view bytes) = 0;

  // Moves a file or folder to a new path in the same folder (used to keep an unreadable file
  // aside). Fails when the target exists.
  virtual WriteResult Rename(const std::string& from, const std::string& to) = 0;
};

// Joins a folder and a file name with one "/".
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace rubble
