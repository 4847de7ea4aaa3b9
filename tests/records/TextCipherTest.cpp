#include "records/TextCipher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "records/Base64.h"

namespace rubble {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesStandardAlphabetWithPadding) {
  EXPECT_EQ(Base64Encode(Bytes("")), "");
  EXPECT_EQ(Base64Encode(Bytes("f")), "Zg==");
  EXPECT_EQ(Base64Encode(Bytes("fo")), "Zm8=");
  EXPECT_EQ(Base64Encode(Bytes("foo")), "Zm9v");
  EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xfb, 0xff, 0xbf}), "+/+/");
  // Long input: no line breaks.
  EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>(300, 0)).find('\n'), std::string::npos);
}

TEST(Base64, DecodesStrictlyExceptForWhiteSpace) {
  EXPECT_EQ(*Base64Decode("Zm9vYg=="), Bytes("foob"));
  EXPECT_EQ(*Base64Decode("Zm9vYmE="), Bytes("fooba"));
  EXPECT_EQ(*Base64Decode(""), Bytes(""));
  using namespace std::string_view_literals;
  for (std::string_view bad : {"Zm9"sv, "Zm=v"sv, "Zm9v===="sv, "Zg=A"sv, "Z==="sv, "Zh=="sv, "Zm9-"sv, "Zm9_"sv,
                               "Zm9v\v"sv, "Zm9v\f"sv, "Zm9\0vYmE="sv, "Zm 9"sv, "Zm9v Zg="sv})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

// A settings file with a stray line break (an editor, a copy by hand) must not count as
// undecodable: that would replace the player's settings by defaults.
TEST(Base64, StrayWhiteSpaceIsSkipped) {
  for (const char* spaced : {"Zm9vYmE=\n", "Zm9vYmE=\r\n", " Zm9vYmE=", "Zm9v\nYmE=", "Zm9v\tYm E=\n\n"})
    EXPECT_EQ(Base64Decode(spaced), Bytes("fooba")) << spaced;
  EXPECT_EQ(Base64Decode(" \n"), Bytes(""));
}

TEST(TextCipher, EverySaveDiffersAndAllDecode) {
  auto a = TextCipher::Encode("the record text", "Test0Phras");
  auto b = TextCipher::Encode("the record text", "Test0Phras");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_EQ(TextCipher::Decode(*a, "Test0Phras"), "the record text");
  EXPECT_EQ(TextCipher::Decode(*b, "Test0Phras"), "the record text");
  // Layout: 32 bytes salt, 32 bytes iv, then whole 32-byte blocks.
  auto blob = Base64Decode(*a);
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->size(), 64u + 32u);
}

TEST(TextCipher, KnownSaltAndIvGiveAStableText) {
  std::vector<std::uint8_t> salt(32), iv(32);
  for (int i = 0; i < 32; ++i) salt[i] = std::uint8_t(i), iv[i] = std::uint8_t(0xA0 + i);
  std::string once = TextCipher::EncodeWith("abc", "Test0Phras", salt, iv);
  EXPECT_EQ(once, TextCipher::EncodeWith("abc", "Test0Phras", salt, iv));
  // The file starts with the salt itself (30 bytes fill exactly 40 Base64 characters).
  EXPECT_EQ(once.substr(0, 40), Base64Encode(salt).substr(0, 40));
  EXPECT_EQ(TextCipher::Decode(once, "Test0Phras"), "abc");
}

TEST(TextCipher, RefusesAlteredTextsAndOtherPassPhrases) {
  // Fixed salt and iv: with fresh random ones a wrong key still gives valid padding about
  // once in 256 runs (the form has no authentication), which would make this test flaky.
  std::vector<std::uint8_t> salt(TextCipher::kSaltBytes), iv(TextCipher::kIvBytes);
  for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = std::uint8_t(3 * i + 1);
  for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = std::uint8_t(200 - i);
  auto sealed = TextCipher::EncodeWith(std::string(200, 'Q'), "Test0Phras", salt, iv);
  std::string error;
  EXPECT_FALSE(TextCipher::Decode(sealed, "Other0Phra", &error));
  EXPECT_NE(error.find("padding"), std::string::npos);
  EXPECT_FALSE(TextCipher::Decode(sealed.substr(0, 60), "Test0Phras", &error));
  EXPECT_FALSE(TextCipher::Decode("not base64!", "Test0Phras", &error));
  EXPECT_NE(error.find("Base64"), std::string::npos);
  // Only the header left: no ciphertext at all.
  EXPECT_FALSE(TextCipher::Decode(Base64Encode(std::vector<std::uint8_t>(64, 1)), "Test0Phras", &error));
  // Last block altered: its padding no longer checks out.
  auto blob = *Base64Decode(sealed);
  blob.back() ^= 0x55;
  EXPECT_FALSE(TextCipher::Decode(Base64Encode(blob), "Test0Phras", &error));
}

// A settings file written by an independent implementation of the form (Bouncy Castle's
// Rijndael engine with a 256-bit block, Java's PBKDF2WithHmacSHA1, java.util.Base64);
// tests/records/data/README.md tells how it was made.
TEST(TextCipher, ReadsAFileWrittenByAnotherImplementation) {
  std::ifstream in(std::string(RUBBLE_TEST_DATA) + "/tmp42-independent", std::ios::binary);
  ASSERT_TRUE(in) << "missing test data";
  std::stringstream text;
  text << in.rdbuf();
  std::string file = text.str();
  ASSERT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  auto inner = TextCipher::Decode(file.substr(3), "Kx7#qRw2Lm");
  ASSERT_TRUE(inner);
  auto marked = Base64Decode(*inner);
  ASSERT_TRUE(marked);
  std::string json(marked->begin(), marked->end());
  EXPECT_EQ(json.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(json.substr(3, 24), "{\"WeaponType\":\"Rocket\",\"");
}

}  // namespace
}  // namespace rubble
