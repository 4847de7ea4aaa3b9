#include "platform/AssetFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "platform/Storage.h"

namespace rubble {
namespace {

namespace fs = std::filesystem;

struct Resolved {
  std::string folder;
  std::string origin;
};

std::string& Override() {
  static std::string folder;
  return folder;
}

std::optional<Resolved>& Cache() {
  static std::optional<Resolved> resolved;
  return resolved;
}

bool HoldsAssets(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / "config.json", error);
}

fs::path ExecutableFolder() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : exe.parent_path();
}

std::optional<fs::path> BuildTreeAssets(const fs::path& start) {
  fs::path folder = start;
  for (int up = 0; up <= 4 && !folder.empty(); ++up, folder = folder.parent_path()) {
    std::ifstream marker(folder / "rubble-assets-path");
    std::string line;
    if (marker && std::getline(marker, line) && HoldsAssets(line)) return fs::path(line);
    if (folder == folder.root_path()) break;
  }
  return std::nullopt;
}

Resolved Resolve() {
  if (!Override().empty()) return {Override(), "--assets"};
  if (const char* env = std::getenv("RUBBLE_ASSETS"); env && *env) return {env, "RUBBLE_ASSETS"};
  const fs::path exe = ExecutableFolder();
  if (!exe.empty()) {
    if (HoldsAssets(exe / "assets")) return {(exe / "assets").string(), "beside the executable"};
    const fs::path shared = (exe / ".." / "share" / "rubble").lexically_normal();
    if (HoldsAssets(shared)) return {shared.string(), "the installed share/rubble"};
    if (auto tree = BuildTreeAssets(exe)) return {tree->string(), "the source tree of this build"};
  }
  Log::Error("assets: no asset folder found (looked for config.json in assets/ beside " + exe.string() +
             ", in ../share/rubble and through a build tree's rubble-assets-path); give --assets DIR or "
             "RUBBLE_ASSETS");
  return {"assets", "the working folder"};
}

const Resolved& Current() {
  if (!Cache()) {
    Cache() = Resolve();
    if (!HoldsAssets(Cache()->folder) && Cache()->origin != "the working folder")
      Log::Warning("assets: " + Cache()->folder + " (from " + Cache()->origin + ") holds no config.json");
  }
  return *Cache();
}

}  // namespace

std::string AssetFolder() { return Current().folder; }

std::string AssetPath(std::string_view relative) { return JoinPath(AssetFolder(), relative); }

std::string AssetFolderOrigin() { return Current().origin; }

void SetAssetFolderOverride(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Override() = std::move(folder);
  Cache().reset();
}

}  // namespace rubble
