/*
 * Exposes the build's RUBBLE_VERSION definition as an ordinary function call.
 */
#include "platform/GameVersion.h"

namespace rubble {

const char* GameVersion() { return RUBBLE_VERSION; }

}  // namespace rubble
