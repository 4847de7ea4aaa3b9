#include "platform/DesktopStorage.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace rubble {
namespace {

std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= std::size_t(n);
  }
  return true;
}

const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Makes each missing folder of the path in turn, so that the error names the folder that
// could not be made and its real cause. Empty when the whole path is a folder afterwards.
std::string MakeFolders(const std::string& path) {
  if (path.empty()) return "the folder name is empty";
  for (std::size_t at = 0;;) {
    const std::size_t slash = path.find('/', at);
    const std::string part = path.substr(0, slash);
    if (!part.empty()) {
      struct stat info {};
      if (::stat(part.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) return part + " is " + KindOf(info.st_mode) + ", not a folder";
      } else if (errno != ENOENT) {
        return ErrnoText("cannot look at", part);
      } else if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
        return part == path ? std::string(std::strerror(errno)) : part + ": " + std::strerror(errno);
      }
    }
    if (slash == std::string::npos) return {};
    at = slash + 1;
  }
}

// A rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

DesktopStorage::DesktopStorage(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
  while (dataFolder_.size() > 1 && dataFolder_.back() == '/') dataFolder_.pop_back();
}

std::string DesktopStorage::UserDataFolder() {
  char* pref = SDL_GetPrefPath("Rubble", "Rubble");
  if (!pref) {
    Log::Warning(std::string("storage: the platform gives no per-user data folder (") + SDL_GetError() +
                 "); using ./rubble-data");
    return "./rubble-data";
  }
  std::string folder(pref);
  SDL_free(pref);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool DesktopStorage::Exists(const std::string& path) const {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool DesktopStorage::CreateFolder(const std::string& path) {
  const std::string error = MakeFolders(path);
  if (error.empty()) {
    reportedFolders_.erase(path);
    return true;
  }
  // Every save asks again; the player's log should say why once, not on every save.
  if (reportedFolders_.insert(path).second) Log::Error("storage: cannot create folder " + path + ": " + error);
  return false;
}

std::vector<std::string> DesktopStorage::ListFolder(const std::string& folder) const {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

ReadResult DesktopStorage::ReadFile(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  // Non-blocking, so that a pipe left where a record file should be cannot hang the open;
  // the type is checked on the open descriptor before anything is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    result.error = ErrnoText("cannot open", path);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = ErrnoText("cannot look at", path);
    ::close(fd);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = path + " is " + KindOf(info.st_mode) + ", not a regular file; it is not read";
    ::close(fd);
    return result;
  }
  if (std::size_t(info.st_size) > maxBytes) {
    result.status = ReadStatus::TooLarge;
    result.error = path + " holds " + std::to_string(info.st_size) + " bytes, more than the limit of " +
                   std::to_string(maxBytes);
    ::close(fd);
    return result;
  }
  // Read until end of file rather than trusting st_size, but never past the limit.
  std::string bytes;
  bytes.reserve(std::size_t(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = ErrnoText("cannot read", path);
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    if (bytes.size() + std::size_t(n) > maxBytes) {
      result.status = ReadStatus::TooLarge;
      result.error = path + " grew past the limit of " + std::to_string(maxBytes) + " bytes while read";
      ::close(fd);
      return result;
    }
    bytes.append(buffer, std::size_t(n));
  }
  ::close(fd);
  result.status = ReadStatus::Ok;
  result.bytes = std::move(bytes);
  return result;
}

WriteResult DesktopStorage::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  WriteResult result;
  const std::string temp = path + ".saving";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    result.error = ErrnoText("cannot create", temp);
    return result;
  }
  if (!WriteAll(fd, bytes)) {
    result.error = ErrnoText("cannot write", temp);
  } else if (::fsync(fd) != 0) {
    result.error = ErrnoText("cannot flush", temp);
  }
  if (::close(fd) != 0 && result.error.empty()) result.error = ErrnoText("cannot close", temp);
  if (result.error.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
    result.error = ErrnoText("cannot replace", path);
  if (!result.error.empty()) {
    ::unlink(temp.c_str());
    return result;
  }
  SyncFolder(FolderOf(path));
  result.ok = true;
  return result;
}

WriteResult DesktopStorage::Rename(const std::string& from, const std::string& to) {
  WriteResult result;
  if (Exists(to)) {
    result.error = "cannot move " + from + " to " + to + ": the target exists";
    return result;
  }
  if (::rename(from.c_str(), to.c_str()) != 0) {
    result.error = ErrnoText("cannot move", from);
    return result;
  }
  SyncFolder(FolderOf(to));
  result.ok = true;
  return result;
}

}  // namespace rubble
