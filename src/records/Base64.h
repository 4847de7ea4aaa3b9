#pragma once
// Standard Base64 (A–Z a–z 0–9 + /, "=" padding, no line breaks), through OpenSSL.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// White space (space, tab, carriage return, line feed) anywhere is skipped, as the decoder
// the settings form comes from skips it: a file with a trailing line break still reads.
// Otherwise strict: the remaining length is a multiple of four, only the alphabet appears,
// "=" only as one or two final characters, the unused bits of the last group are zero.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace rubble
