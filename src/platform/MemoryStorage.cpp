/*
 * Keeps files as a map from full path to bytes and folders as a set of paths, with no tree linking
 * them. Calls that read or change storage log themselves before any check, so failed attempts are
 * recorded too; Exists and ListFolder leave no trace. Forced failures are tested ahead of the real
 * conditions.
 */
#include "platform/MemoryStorage.h"

#include <utility>

namespace rubble {

MemoryStorage::MemoryStorage(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

bool MemoryStorage::Exists(const std::string& path) const {
  return files.count(path) > 0 || folders.count(path) > 0;
}

bool MemoryStorage::CreateFolder(const std::string& path) {
  calls.push_back("mkdir " + path);
  // A file at the path is the one cause of failure; creating an existing folder succeeds.
  if (files.count(path)) return false;
  folders.insert(path);
  return true;
}

std::vector<std::string> MemoryStorage::ListFolder(const std::string& folder) const {
  const std::string prefix = JoinPath(folder, "");
  std::vector<std::string> names;
  auto add = [&](const std::string& path) {
    // Keeps direct children only: with the prefix "/data/", "/data/a.txt" gives "a.txt", while
    // "/data/sub/b.txt" is skipped for its further slash.
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
        path.find('/', prefix.size()) == std::string::npos)
      names.push_back(path.substr(prefix.size()));
  };
  for (const auto& [path, bytes] : files) add(path);
  for (const std::string& path : folders) add(path);
  return names;
}

ReadResult MemoryStorage::ReadFile(const std::string& path, std::size_t maxBytes) {
  calls.push_back("read " + path);
  ReadResult result;
  if (failReads) {
    result.error = "reads are set to fail";
    return result;
  }
  if (folders.count(path)) {
    result.error = "not a regular file: " + path;
    return result;
  }
  auto found = files.find(path);
  if (found == files.end()) {
    result.status = ReadStatus::Missing;
    result.error = "no file " + path;
    return result;
  }
  // A file of exactly maxBytes is still read.
  if (found->second.size() > maxBytes) {
    result.status = ReadStatus::TooLarge;
    result.error = path + " is larger than the limit";
    return result;
  }
  result.status = ReadStatus::Ok;
  result.bytes = found->second;
  return result;
}

WriteResult MemoryStorage::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  calls.push_back("write " + path);
  if (failWrites > 0) {
    --failWrites;
    return {false, "writes are set to fail"};
  }
  if (folders.count(path)) return {false, "a folder is in the way: " + path};
  std::size_t used = 0;
  for (const auto& [name, content] : files)
    if (name != path) used += content.size();
  if (used + bytes.size() > capacityBytes) return {false, "cannot write " + path + ": No space left on device"};
  files[path] = std::string(bytes);
  return {true, {}};
}

WriteResult MemoryStorage::Rename(const std::string& from, const std::string& to) {
  calls.push_back("rename " + from + " " + to);
  if (failRenames > 0) {
    --failRenames;
    return {false, "renames are set to fail"};
  }
  // An existing target is never overwritten, so renaming an existing path to itself fails as well.
  if (Exists(to)) return {false, "the target exists: " + to};
  if (auto found = files.find(from); found != files.end()) {
    files[to] = std::move(found->second);
    files.erase(from);
    return {true, {}};
  }
  if (folders.erase(from)) {
    folders.insert(to);
    return {true, {}};
  }
  return {false, "nothing to move at " + from};
}

}  // namespace rubble
