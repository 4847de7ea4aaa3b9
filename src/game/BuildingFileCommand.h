#pragma once
// The command-line form of the building files: "--export-building N FILE" writes the store's
// building N (counted from 1 in building order) to FILE, "--import-building FILE" adds the
// building of FILE to the store of the data folder as a new building. Each prints one line
// and returns the exit code: 0 done, 1 refused (the store is then left as it was).
#include "engine/app/CommandLine.h"

namespace rubble {

bool WantsBuildingFileCommand(const CommandLine& options);
int RunBuildingFileCommand(const CommandLine& options);

}  // namespace rubble
