/*
 * Plays the platform's part of a login. A request is parsed, its nonce gives up the login key, and
 * that key then serves both to check the signature and to decipher the credentials, so the steps
 * depend on this order. Mismatches are recorded as test failures while reading goes on; only a
 * body that is no object or a key that is too short ends it early. Wrapping a token uses the same
 * private-key operation.
 */
#include "tests/support/platform_login_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/crypto/big_int.h"
#include "common/crypto/md5.h"
#include "common/crypto/triple_des.h"
#include "common/json/json_bytes.h"
#include "common/text/text_encode.h"

namespace kest::test {

const char kLoginKeyModulus[] =
    "7A57C07855C491EAD6831AA870A86CE2E4AD1897CC21E1CA6E4243FAA04AFB66382829C5C099BCDB2E9AEC6F9A952F9B2149"
    "95E68220340C39F899CEAFFB2270D06B583981BB97F585FDA215942373F125571FB733AAC8C399B87597D8E075CCFF73C3BC"
    "0BB2D084F9FD036D12FA087C233C6F994FB9F2A835CC5BBD895D6E01";
const char kLoginKeyPrivateExponent[] =
    "3451F0CAC58B2207F722EC349AB13C97AFC9E2D98FFFF16ABBCA74FDEAAD066449A1CB73799185B58A71D0A94DC77D2B6F89"
    "E3A44783F41E4270717E75BE0594F03A7C94A4B7B21CEE03398E59A046A0C21F8970F6FA5135A6C3A2BFA2A71AB563D24F7D"
    "593CA743C54AA29F0FA3BFD61B68B99DC1BCF9CF9866A62507BCE111";

namespace {

// Three DES keys of 8 bytes each.
constexpr size_t kLoginKeySize = 24;

std::vector<uint8_t> Base64Bytes(const std::string& text) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(Base64Decode(text.data(), static_cast<int>(text.size()), out));
  return out;
}

// Plain modular exponentiation: padding is neither added nor checked, so callers must deal with
// any leading bytes themselves.
std::vector<uint8_t> PrivateKeyOperation(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  BigInt::FromBytes(bytes.data(), bytes.size())
      .ModPow(BigInt::FromHex(kLoginKeyPrivateExponent), BigInt::FromHex(kLoginKeyModulus))
      .ToBytes(out);
  return out;
}

// Triple DES (EDE) deciphered block by block: D(K1), E(K2), D(K3) in reverse.
std::string Decipher(const std::vector<uint8_t>& cipher, const std::vector<uint8_t>& key) {
  DesSchedule k1, k2, k3;
  DesKeySchedule(key.data(), DesDirection::kDecrypt, k1);
  DesKeySchedule(key.data() + 8, DesDirection::kEncrypt, k2);
  DesKeySchedule(key.data() + 16, DesDirection::kDecrypt, k3);
  std::string plain;
  // Each block is deciphered on its own, with no chaining between blocks. An incomplete last block
  // is left out: 20 bytes yield two blocks.
  for (size_t i = 0; i + 8 <= cipher.size(); i += 8) {
    // Words are read most significant byte first, so 01 02 03 04 becomes 0x01020304; the output
    // loop below writes them back in the same order.
    uint32_t block[2];
    for (int w = 0; w < 2; ++w)
      block[w] = uint32_t(cipher[i + 4 * w]) << 24 | uint32_t(cipher[i + 4 * w + 1]) << 16 |
                 uint32_t(cipher[i + 4 * w + 2]) << 8 | cipher[i + 4 * w + 3];
    DesBlock(block, k3);
    DesBlock(block, k2);
    DesBlock(block, k1);
    for (int w = 0; w < 2; ++w)
      for (int b = 3; b >= 0; --b) plain.push_back(static_cast<char>(block[w] >> (8 * b)));
  }
  // Cuts the text at its first zero byte, which drops zero padding. Without one, find returns npos
  // and the whole text is kept.
  return plain.substr(0, plain.find('\0'));
}

}  // namespace

ReceivedLogin ReadLogin(const RecordedRequest& recorded) {
  ReceivedLogin login;
  EXPECT_EQ(recorded.Path(), "/Auth.ashx");
  EXPECT_EQ(recorded.Header("Content-Type"), "application/json");
  EXPECT_TRUE(orvane::ParseJsonBytes(recorded.body.data(), recorded.body.size(), login.request));
  // Fields are looked up by name below, which JsonCpp allows only on an object or null, not on an
  // array, for example.
  if (!login.request.isObject()) return login;
  const Json::Value& r = login.request;
  // The platform unwraps the login key with its private exponent.
  std::vector<uint8_t> key = PrivateKeyOperation(Base64Bytes(r["nonce"].asString()));
  EXPECT_GE(key.size(), kLoginKeySize);
  // EXPECT_GE records the failure but does not return, and the erase below needs at least 24
  // bytes.
  if (key.size() < kLoginKeySize) return login;
  // The key is the last 24 bytes: a result of 128 bytes loses its first 104.
  key.erase(key.begin(), key.end() - kLoginKeySize);
  Base64Encode(key.data(), key.size(), login.keyText, true);
  // The signed text is the names and values in alphabetical order, between two copies of the key's
  // Base64 text. The signature itself is not part of it.
  const std::string signed_ = login.keyText + "data" + r["data"].asString() + "method" + r["method"].asString() +
                              "nonce" + r["nonce"].asString() + "timestamp" + r["timestamp"].asString() +
                              login.keyText;
  login.signatureValid = r["signature"].asString() == Md5Hex(signed_.data(), signed_.size());
  const std::vector<uint8_t> cipher = Base64Bytes(r["data"].asString());
  EXPECT_EQ(cipher.size() % 8, 0u);
  const std::string plain = Decipher(cipher, key);
  EXPECT_TRUE(orvane::ParseJsonBytes(plain.data(), plain.size(), login.credentials)) << plain;
  return login;
}

// The token, taken as a number, must be smaller than the modulus; otherwise only its remainder
// would survive the operation.
std::string WrapToken(const std::string& token) {
  const std::vector<uint8_t> wrapped = PrivateKeyOperation(std::vector<uint8_t>(token.begin(), token.end()));
  std::string text;
  Base64Encode(wrapped.data(), wrapped.size(), text, false);
  return text;
}

}  // namespace kest::test
