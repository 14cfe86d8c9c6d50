/*
 * Checks single DES and three-key Triple DES against published vectors, then the block handling
 * around them. Helpers turn hex into bytes, build a key schedule, run the cipher and return
 * upper-case hex, so the tests compare plain strings. A DES schedule is built for one direction,
 * so decryption needs its own.
 */
#include "common/crypto/triple_des.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/text/text_encode.h"

namespace {

std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  // Reads digits in pairs; a single digit left at the end is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
  std::string hex;
  return BytesToHex(bytes.data(), static_cast<int>(bytes.size()), hex);
}

std::string DesHex(const std::string& keyHex, const std::string& blockHex, DesDirection direction) {
  const auto key = FromHex(keyHex);
  const auto in = FromHex(blockHex);
  DesSchedule schedule;
  DesKeySchedule(key.data(), direction, schedule);
  // DES numbers its bits from the most significant, so each word is packed big-endian: 4E 6F 77 20
  // becomes 0x4E6F7720.
  uint32_t block[2] = {uint32_t{in[0]} << 24 | uint32_t{in[1]} << 16 | uint32_t{in[2]} << 8 | in[3],
                       uint32_t{in[4]} << 24 | uint32_t{in[5]} << 16 | uint32_t{in[6]} << 8 | in[7]};
  DesBlock(block, schedule);
  char text[17];
  std::snprintf(text, sizeof text, "%08X%08X", block[0], block[1]);
  return text;
}

std::string TripleDesHex(const std::string& keyHex, const std::vector<uint8_t>& plain) {
  const auto key = FromHex(keyHex);
  TripleDesSchedule schedule;
  // The old content must be replaced, not appended to; the empty plaintext further down relies on
  // this to give "".
  std::vector<uint8_t> out{1, 2, 3};
  TripleDesEncrypt(schedule, key.data(), plain.data(), plain.size(), out);
  return ToHex(out);
}

// Three different 8-byte keys in a row, so mixing up their order would change the results.
const std::string kKey3 = "0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123";

// The classic FIPS 81 example and known answers of NIST SP 800-20 (variable plaintext, variable key).
TEST(DesTest, KnownAnswers) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
      {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
      {"0101010101010101", "0000000000000001", "166B40B44ABA4BD6"},
      {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesHex(c.key, c.plain, DesDirection::kEncrypt), c.cipher) << c.key << " " << c.plain;
    EXPECT_EQ(DesHex(c.key, c.cipher, DesDirection::kDecrypt), c.plain) << c.key << " " << c.cipher;
  }
}

TEST(DesTest, ParityBitsAreIgnored) {
  // The lowest bit of each key byte is parity, so key 00... must give the same cipher as 01... in
  // the table above.
  EXPECT_EQ(DesHex("0000000000000000", "8000000000000000", DesDirection::kEncrypt), "95F8A5E5DD31D900");
}

// NIST SP 800-67 example: three keys, three blocks in ECB mode.
TEST(TripleDesTest, PublishedExample) {
  // The spelling "qufck" belongs to the published example; correcting it would change the cipher.
  const std::string plain = "The qufck brown fox jump";
  EXPECT_EQ(TripleDesHex(kKey3, std::vector<uint8_t>(plain.begin(), plain.end())),
            "A826FD8CE53B855FCCE21C8112256FE668D5C05DD9B6B900");
}

TEST(TripleDesTest, OutputSizeRoundsUpAndPartialBlockIsZeroFilled) {
  EXPECT_EQ(TripleDesHex(kKey3, {}), "");
  EXPECT_EQ(TripleDesHex(kKey3, {'a', 'b', 'c'}), "8F157F846A131FF7");
  // Zero filling does not record the length: "abc" and "abc" plus five zeros encrypt alike, so a
  // reader must learn the length elsewhere.
  EXPECT_EQ(TripleDesHex(kKey3, {'a', 'b', 'c', 0, 0, 0, 0, 0}), "8F157F846A131FF7");
  EXPECT_EQ(TripleDesHex(kKey3, std::vector<uint8_t>(8, 'x')).size(), 16u);
  // Nine bytes need two blocks: 16 bytes, or 32 hex digits.
  EXPECT_EQ(TripleDesHex(kKey3, std::vector<uint8_t>(9, 'x')).size(), 32u);
}

TEST(TripleDesTest, EqualKeysGiveSingleDes) {
  const std::string key = "0123456789ABCDEF";
  // With equal keys the middle decryption undoes the first encryption, leaving one DES pass and
  // the known DES answer.
  EXPECT_EQ(TripleDesHex(key + key + key, FromHex("4E6F772069732074")), "3FA40E8A984D4815");
}

TEST(TripleDesTest, BlocksAreEncipheredOnTheirOwn) {
  const auto out = TripleDesHex(kKey3, FromHex("0000000000000000CCCCCCCCCCCCCCCC0000000000000000"));
  // The first and third blocks are equal and so are their ciphers, which chaining would prevent.
  EXPECT_EQ(out, "4EBA739C998BCB6043311637A10A7C124EBA739C998BCB60");
}

TEST(TripleDesTest, ByteCCIsEncipheredAsItIs) {
  EXPECT_NE(TripleDesHex(kKey3, {0xCC}), TripleDesHex(kKey3, {0x00}));
}

}  // namespace
