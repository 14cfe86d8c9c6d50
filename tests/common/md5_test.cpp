/*
 * Checks the MD5 code against known digests, through both the incremental context and the one-call
 * helper. A context takes data in pieces, gives its digest as bytes or as upper-case hex, and
 * needs Init before it is used for another message.
 */
#include "common/crypto/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct DigestCase {
  std::string message;
  const char* digest;
};

// RFC 1321 appendix A.5, then the one-block and two-block padding boundaries (55, 56, 64 bytes).
const DigestCase kCases[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
    {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
    {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
    {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
};

TEST(Md5Test, MatchesKnownDigests) {
  // With 55 bytes, the 0x80 byte and the 8-byte length fill one 64-byte block exactly; one byte
  // more pushes the padding into a second block.
  for (const auto& c : kCases) {
    Md5Context md5;
    md5.Update(c.message.data(), c.message.size());
    EXPECT_EQ(md5.HexDigest(), c.digest) << "length " << c.message.size();
    EXPECT_EQ(Md5Hex(c.message.data(), c.message.size()), c.digest);
  }
}

TEST(Md5Test, PiecewiseUpdatesEqualOneUpdate) {
  std::string message;
  for (int i = 0; i < 1024; ++i) message.push_back(static_cast<char>(i & 0xFF));
  // Sizes 63, 64 and 65 lie around the block size, so pieces end before, on and past a block
  // boundary. The last piece may be short: 1024 bytes in steps of 200 leave 24.
  for (size_t piece : {1u, 7u, 63u, 64u, 65u, 200u}) {
    Md5Context md5;
    for (size_t at = 0; at < message.size(); at += piece)
      md5.Update(message.data() + at, std::min(piece, message.size() - at));
    EXPECT_EQ(md5.HexDigest(), "B2EA9F7FCEA831A4A63B213F41A8855B") << "piece " << piece;
  }
}

TEST(Md5Test, FinalGivesDigestBytesAndInitRestarts) {
  Md5Context md5;
  md5.Update("abc", 3);
  const uint8_t* digest = md5.Final();
  EXPECT_EQ(digest[0], 0x90);
  EXPECT_EQ(digest[15], 0x72);
  // After Init nothing of "abc" may remain, so the digest is that of an empty message.
  md5.Init();
  EXPECT_EQ(md5.HexDigest(), "D41D8CD98F00B204E9800998ECF8427E");
}

}  // namespace
