#pragma once
// Where the game's data files (levels/, phrases/, config.json) are found at run time, so
// that a built game runs from its build tree, from an install and from a copy moved
// anywhere. The first of these that applies is used:
//   1. the folder given to SetAssetFolderOverride (the --assets DIR option);
//   2. the RUBBLE_ASSETS environment variable;
//   3. "assets" beside the executable (an unpacked, relocatable copy of the game);
//   4. "../share/rubble" from the executable's folder (cmake --install, the Debian package);
//   5. in a build tree: the folder named in the file "rubble-assets-path" that the build
//      writes into the build folder, looked for beside the executable and up to four
//      folders above it (tests and benchmarks live in sub-folders).
// 3 to 5 count only when the folder holds config.json. When nothing applies the result is
// "assets" (relative to the working folder) and one error line says where it looked.
// Resolved once, on first use, from the main thread; an override set later re-resolves.
#include <string>
#include <string_view>

namespace rubble {

std::string AssetFolder();
// AssetFolder() joined with a relative path ("levels", "phrases", "config.json").
std::string AssetPath(std::string_view relative);
// An empty folder removes the override.
void SetAssetFolderOverride(std::string folder);
// How the folder was found ("--assets", "RUBBLE_ASSETS", "beside the executable", ...).
std::string AssetFolderOrigin();

}  // namespace rubble
