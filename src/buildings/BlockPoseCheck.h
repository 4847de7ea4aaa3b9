#pragma once
// What a stored building may hold, checked before anything of it is built. A level or store
// entry with more blocks than kMaxBlocksPerBuilding is refused whole (the physics would need
// minutes and gigabytes); a block further than kWorldBound from the origin on any axis, or
// with a rotation that is not of unit length, is refused alone: in a single-precision world
// one block at 3e38 makes everything it touches vanish.
#include <cstddef>
#include <optional>
#include <string>

#include "records/RecordTypes.h"

namespace rubble {

inline constexpr std::size_t kMaxBlocksPerBuilding = 20000;
inline constexpr float kWorldBound = 10000;
inline constexpr float kRotationLengthTolerance = 0.01f;

// Why a stored block cannot be placed, or nothing when it can.
std::optional<std::string> UnplaceableBlockReason(const RecordVector3& position, const RecordQuaternion& rotation);

}  // namespace rubble
