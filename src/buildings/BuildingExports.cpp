#include "buildings/BuildingExports.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Log.h"

namespace rubble {

namespace {

constexpr std::size_t kMaxStem = 48;

bool SafeCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string MiB(std::size_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB"; }

}  // namespace

std::string SafeFileStem(std::string_view name) {
  std::string stem;
  bool gap = false;
  for (unsigned char c : name) {
    if (!SafeCharacter(c)) {
      gap = true;
      continue;
    }
    const bool joined = gap && !stem.empty();
    if (stem.size() + (joined ? 2 : 1) > kMaxStem) break;
    if (joined) stem += '_';
    stem += char(c);
    gap = false;
  }
  return stem.empty() ? "building" : stem;
}

bool IsBuildingFileName(std::string_view name) {
  const std::string_view extension = kBuildingFileExtension;
  if (name.size() <= extension.size()) return false;
  const std::string_view tail = name.substr(name.size() - extension.size());
  return std::equal(tail.begin(), tail.end(), extension.begin(),
                    [](char a, char b) { return std::tolower((unsigned char)a) == b; });
}

BuildingFileRead ReadBuildingFile(Storage& storage, const std::string& path, const BuildingFileLimits& limits) {
  BuildingFileRead result;
  ReadResult read = storage.ReadFile(path, limits.maxBytes);
  switch (read.status) {
    case ReadStatus::Ok:
      result.ok = true;
      result.text = std::move(read.bytes);
      break;
    case ReadStatus::TooLarge: result.reason = "the file is too large (at most " + MiB(limits.maxBytes) + ")"; break;
    case ReadStatus::Missing:
    case ReadStatus::Failed: result.reason = "cannot read " + path + " (" + read.error + ")"; break;
  }
  return result;
}

std::string BuildingExports::Folder() const { return JoinPath(storage_.DataFolder(), kExportsFolderName); }

ExportWrite BuildingExports::Write(std::string_view buildingName, std::string_view text) {
  ExportWrite result;
  const std::string folder = Folder();
  if (!storage_.CreateFolder(folder)) {
    result.error = "the folder " + folder + " cannot be made";
    return result;
  }
  const std::string stem = SafeFileStem(buildingName);
  for (int n = 1; n <= kMaxNameTries; ++n) {
    std::string fileName = stem;
    if (n > 1) fileName.append(1, '-').append(std::to_string(n));
    const std::string path = JoinPath(folder, fileName.append(kBuildingFileExtension));
    if (storage_.Exists(path)) continue;
    WriteResult written = storage_.WriteFileAtomic(path, text);
    if (!written.ok) {
      result.error = written.error;
      return result;
    }
    result.ok = true;
    result.path = path;
    return result;
  }
  result.error = "every name from " + stem + " to " + stem + "-" + std::to_string(kMaxNameTries) + " is taken";
  return result;
}

std::vector<ExportedFile> BuildingExports::List(const BuildingFileLimits& limits) {
  const std::string folder = Folder();
  std::vector<std::string> names = storage_.ListFolder(folder);
  names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return !IsBuildingFileName(n); }),
              names.end());
  // By stem, so "tower" comes before its later copies "tower-2", "tower-3".
  auto stem = [](const std::string& n) { return std::string_view(n).substr(0, n.size() - std::strlen(kBuildingFileExtension)); };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return stem(a) != stem(b) ? stem(a) < stem(b) : a < b;
  });
  if (names.size() > kMaxListed) {
    Log::Info("buildings: " + folder + " holds " + std::to_string(names.size()) + " building files; the list shows " +
              std::to_string(kMaxListed));
    names.resize(kMaxListed);
  }
  std::vector<ExportedFile> files;
  for (const std::string& name : names) {
    ExportedFile& file = files.emplace_back();
    file.fileName = name;
    file.path = JoinPath(folder, name);
    BuildingFileRead read = ReadBuildingFile(storage_, file.path, limits);
    if (!read.ok) {
      file.reason = read.reason;
      continue;
    }
    BuildingFileImport checked = ImportBuildingFile(read.text, limits);
    if (!checked.content) {
      file.reason = checked.error;
      continue;
    }
    file.name = checked.content->name;
    file.blockCount = int(checked.content->building.BlockDataTmpList.size());
    file.thumbnailPng = std::move(checked.content->thumbnailPng);
  }
  return files;
}

}  // namespace rubble
