// rubble-levels: authors the built-in levels from their blueprints and writes them as level
// files, or checks that the files in a folder are exactly what the blueprints give.
//
//   rubble-levels --write DIR    write every level file into DIR (made if missing), and remove
//                                level files there that no blueprint makes any more
//   rubble-levels --check DIR    exit 1, naming each file, when a file differs or is missing
//   rubble-levels --write-menu FILE / --check-menu FILE
//                                the same for the menu building of the attract scene
//
// Each level prints one line: file, name, blocks, joint entries, frames the generation took.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "LevelAuthoring.h"
#include "buildings/BuiltInLevels.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using namespace rubble;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteAtomically(const fs::path& path, const std::string& text) {
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  return !error;
}

int Usage() {
  std::fprintf(stderr, "usage: rubble-levels --write DIR | --check DIR | --write-menu FILE | --check-menu FILE\n");
  return 2;
}

// Writes (or checks) one authored building's file; returns the faults found (0 or 1).
int WriteOrCheck(const fs::path& path, const levels::AuthoredLevel& level, bool write) {
  std::printf("%-28s %-22s blocks %5d  joints %5d  frames %4d\n", path.filename().c_str(), level.record.Name.c_str(),
              level.record.BlocksCount, level.joints, level.frames);
  if (!level.record.Building.BlockDataList) return 1;
  const std::string text = LevelFileText(level.record);
  if (write) {
    if (!fs::exists(path) || ReadAll(path) != text) {
      if (!WriteAtomically(path, text)) {
        std::fprintf(stderr, "rubble-levels: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  } else if (!fs::exists(path)) {
    std::fprintf(stderr, "rubble-levels: %s is missing\n", path.c_str());
    return 1;
  } else if (ReadAll(path) != text) {
    std::fprintf(stderr, "rubble-levels: %s differs from its blueprint; run rubble-levels --write\n", path.c_str());
    return 1;
  }
  return 0;
}

int MenuBuilding(const fs::path& path, bool write) {
  Log::SetMinimumLevel(LogLevel::Error);
  if (write) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
  }
  return WriteOrCheck(path, levels::AuthorLevel(levels::MenuBlueprint()), write) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string mode = argv[1];
  if (mode == "--write-menu" || mode == "--check-menu") return MenuBuilding(argv[2], mode == "--write-menu");
  if (mode != "--write" && mode != "--check") return Usage();
  const fs::path folder = argv[2];
  const bool write = mode == "--write";
  if (write) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
      std::fprintf(stderr, "rubble-levels: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
      return 1;
    }
  }

  // Authoring runs a headless game scene that talks a lot (no audio, fresh in-memory records);
  // only errors matter here.
  Log::SetMinimumLevel(LogLevel::Error);
  int faults = 0;
  std::set<std::string> made;
  const auto blueprints = levels::BuiltInBlueprints();
  for (size_t i = 0; i < blueprints.size(); ++i) {
    const levels::AuthoredLevel level = levels::AuthorLevel(blueprints[i]);
    const std::string name = LevelFileName(int(i), level.record.Name);
    made.insert(name);
    faults += WriteOrCheck(folder / name, level, write);
  }

  // Files no blueprint makes any more.
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (it->path().extension() != ".json" || made.count(file)) continue;
    if (write) {
      fs::remove(it->path(), error);
    } else {
      std::fprintf(stderr, "rubble-levels: %s is made by no blueprint\n", it->path().c_str());
      ++faults;
    }
  }
  return faults == 0 ? 0 : 1;
}
