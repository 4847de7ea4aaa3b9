#include "records/Base64.h"

#include <openssl/evp.h>

namespace rubble {
namespace {

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), int(bytes.size()));
  text.resize(std::size_t(written));
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view spaced) {
  std::string packed;
  if (spaced.find_first_of(" \t\r\n") != std::string_view::npos) {
    packed.reserve(spaced.size());
    for (char c : spaced)
      if (!IsSkippedSpace(c)) packed += c;
    spaced = packed;
  }
  const std::string_view text = spaced;
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::vector<std::uint8_t>{};
  std::size_t padding = text.back() == '=' ? (text[text.size() - 2] == '=' ? 2 : 1) : 0;
  for (std::size_t i = 0; i < text.size() - padding; ++i)
    if (SextetOf(text[i]) < 0) return std::nullopt;
  // OpenSSL decodes whole groups; the checks above keep it strict about everything else.
  const int last = SextetOf(text[text.size() - 1 - padding]);
  if ((padding == 1 && (last & 0x3) != 0) || (padding == 2 && (last & 0xF) != 0)) return std::nullopt;
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  if (decoded < 0 || std::size_t(decoded) != bytes.size()) return std::nullopt;
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace rubble
