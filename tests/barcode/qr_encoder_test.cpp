/*
 * Encodes strings as QR symbols and checks the results the encoder exposes: version, size,
 * segments, bit count, codewords, mask and penalty. Most tests go through Encode, which builds a
 * fresh encoder, and then ExpectReadsAs, which renders the modules and has a reader decode them,
 * so the symbol must be right as a whole and not just in its fields. ByteModeData and ByteCapacity
 * supply input that exactly fills a version. The penalty test skips encoding and writes the matrix
 * by hand. A version of 0 and a mask of -1 leave the choice to the encoder.
 */
#include "barcode/qr/qr_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/barcode/symbol_reader.h"

using BarcodeLib::QrEncoder;

namespace {

// Returns the encoder even when encoding fails, so a caller must look at *ok before trusting its
// fields. The data is passed as a C string without a length, so a zero byte inside it would end
// the value early.
std::unique_ptr<QrEncoder> Encode(int level, int version, bool allowLarger, int mask, const std::string& bytes,
                                  bool* ok) {
  auto encoder = std::make_unique<QrEncoder>();
  *ok = encoder->Encode(level, version, allowLarger, mask, bytes.c_str());
  return encoder;
}

// Reads the symbol back; empty optional-like result when no reader is built in.
void ExpectReadsAs(const QrEncoder& encoder, const std::string& expected, const char* levelName) {
  // Three pixels per module and four light modules around the symbol. The lambda may hold the
  // encoder by reference because the matrix is read before ReadSymbol returns.
  const SymbolReading reading = ReadSymbol(
      SymbolKind::Qr, encoder.size, encoder.size, [&](int x, int y) { return encoder.IsDark(x, y); }, 3, 3, 4);
  // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
  ASSERT_TRUE(reading.valid) << "version " << encoder.version << " level " << levelName << " mask " << encoder.mask;
  EXPECT_EQ(reading.bytes, expected) << "version " << encoder.version;
  EXPECT_EQ(reading.ecLevel, levelName);
}

// Indexed by the level number that Encode takes, so the order L, M, Q, H has to stay 0 to 3.
constexpr const char* kLevelNames[4] = {"L", "M", "Q", "H"};

// Bytes that only byte mode can hold: lower-case letters and bytes of 0x80 and above.
std::string ByteModeData(size_t length, unsigned seed) {
  std::string data;
  // The state is unsigned, so its overflow wraps by definition and the same seed gives the same
  // bytes on each run.
  unsigned state = seed * 2654435761u + 1;
  for (size_t i = 0; i < length; ++i) {
    state = state * 1103515245u + 12345u;
    const unsigned r = (state >> 16) & 0x7F;
    // r runs from 0 to 127: 0 to 25 become 'a' to 'z', and 26 to 127 become 0x9A to 0xFF. No
    // digit, capital or zero byte can appear, so no part of the data suits a denser mode or ends
    // the C string.
    data.push_back(r < 26 ? static_cast<char>('a' + r) : static_cast<char>(0x80 + r));
  }
  return data;
}

// Byte capacity of a version and level with one byte segment.
int ByteCapacity(int version, int level) {
  // Takes the 4-bit mode indicator and the length field off the data bits and rounds down to whole
  // bytes. Version 1-L has 19 data codewords: 152 - 4 - 8 = 140 bits, which gives 17 bytes. From
  // version 10 the length field of byte mode grows from 8 to 16 bits.
  const int dataBits = BarcodeLib::QrVersionTable()[version].dataCodewords[level] * 8;
  const int countBits = version < 10 ? 8 : 16;
  return (dataBits - 4 - countBits) / 8;
}

}  // namespace

TEST(QrEncoder, HelloWorldAtLevelMGivesTheKnownCodewords) {
  bool ok = false;
  auto encoder = Encode(BarcodeLib::kQrLevelM, 0, false, -1, "HELLO WORLD", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(encoder->version, 1);
  EXPECT_EQ(encoder->size, 21);
  ASSERT_EQ(encoder->segmentCount, 1);
  EXPECT_EQ(encoder->segmentModes[0], BarcodeLib::kQrAlphanumeric);
  // The text takes 4 + 9 + 61 = 74 bits, and the terminator and zero bits fill that up to 80, the
  // first 10 codewords. The pad codewords 236 and 17 alternate up to the 16 data codewords of 1-M,
  // and the last 10 values are error correction.
  const std::vector<int> expected = {32,  91,  11,  120, 209, 114, 220, 77,  67,  64,  236, 17, 236,
                                     17,  236, 17,  196, 35,  39,  119, 235, 215, 231, 226, 93, 23};
  ASSERT_EQ(encoder->totalCodewords, 26);
  EXPECT_EQ(std::vector<int>(encoder->finalCodewords.begin(), encoder->finalCodewords.begin() + 26), expected);
  EXPECT_GE(encoder->mask, 0);
  EXPECT_LE(encoder->mask, 7);
  ExpectReadsAs(*encoder, "HELLO WORLD", "M");
}

TEST(QrEncoder, ChoosesSegmentsByTheirBitCost) {
  using BarcodeLib::kQrAlphanumeric;
  using BarcodeLib::kQrByte;
  using BarcodeLib::kQrNumeric;
  struct Case {
    std::string text;
    std::vector<int> modes;
    std::vector<int> lengths;
    int bits;
  };
  // A new segment pays for its own mode and length bits, so a split must save more than that.
  // "12abc" stays one byte segment of 4 + 8 + 40 = 52 bits, as a split would cost 21 + 36 = 57.
  // "1234abc" is split, because 28 + 36 = 64 beats 68. "A12345678" takes 19 + 41 = 60 instead of
  // 63 as one alphanumeric segment.
  const std::vector<Case> cases = {
      {"01234567", {kQrNumeric}, {8}, 4 + 10 + 27},
      {"12abc", {kQrByte}, {5}, 52},
      {"1234abc", {kQrNumeric, kQrByte}, {4, 3}, 64},
      {"A1", {kQrAlphanumeric}, {2}, 24},
      {"A12345678", {kQrAlphanumeric, kQrNumeric}, {1, 8}, 60},
      {"\xE4\xB8\xAD" "12", {kQrByte}, {5}, 52},
      {"ABC12345678901234DEF", {kQrAlphanumeric, kQrNumeric, kQrAlphanumeric}, {3, 14, 3}, 30 + 61 + 30},
  };
  for (const Case& c : cases) {
    bool ok = false;
    auto encoder = Encode(BarcodeLib::kQrLevelL, 0, false, -1, c.text, &ok);
    ASSERT_TRUE(ok) << c.text;
    EXPECT_EQ(encoder->version, 1) << c.text;
    ASSERT_EQ(encoder->segmentCount, static_cast<int>(c.modes.size())) << c.text;
    for (size_t i = 0; i < c.modes.size(); ++i) {
      EXPECT_EQ(encoder->segmentModes[i], c.modes[i]) << c.text << " segment " << i;
      EXPECT_EQ(encoder->segmentLengths[i], c.lengths[i]) << c.text << " segment " << i;
    }
    EXPECT_EQ(encoder->bitCount, c.bits) << c.text;
    ExpectReadsAs(*encoder, c.text, "L");
  }
}

// Every version and level filled to its byte capacity, at the requested version, with a given mask; one byte more
// does not fit that version.
TEST(QrEncoder, EveryVersionAndLevelHoldsItsCapacityAndReadsBack) {
  for (int version = 1; version <= 40; ++version) {
    for (int level = 0; level < 4; ++level) {
      // Moves through all eight masks as version and level change, without multiplying the 160
      // symbols by eight.
      const int mask = (version + level) % 8;
      const std::string data = ByteModeData(ByteCapacity(version, level), version * 4 + level);
      bool ok = false;
      auto encoder = Encode(level, version, false, mask, data, &ok);
      ASSERT_TRUE(ok) << version << "-" << kLevelNames[level];
      EXPECT_EQ(encoder->version, version);
      EXPECT_EQ(encoder->size, 4 * version + 17);
      EXPECT_EQ(encoder->mask, mask);
      ExpectReadsAs(*encoder, data, kLevelNames[level]);

      // Version 0 must arrive at the same version, which shows that the data does not fit a
      // smaller one at this level.
      auto smallest = Encode(level, 0, false, mask, data, &ok);
      ASSERT_TRUE(ok);
      EXPECT_EQ(smallest->version, version) << "smallest version for " << data.size() << " bytes";
      // The data already fills the version, so one more byte has to fail while growing is not
      // allowed.
      Encode(level, version, false, mask, data + "a", &ok);
      EXPECT_FALSE(ok) << version << "-" << kLevelNames[level];
    }
  }
}

// Byte capacities from the standard's capacity table (independent of the version table in the code).
TEST(QrEncoder, ByteCapacitiesMatchTheStandard) {
  struct Case {
    int version, level, bytes;
  };
  const Case cases[] = {{1, 0, 17},   {1, 1, 14},    {1, 2, 11},    {1, 3, 7},     {2, 0, 32},
                        {10, 1, 213}, {10, 3, 119},  {26, 0, 1367}, {27, 0, 1465}, {27, 2, 805},
                        {40, 0, 2953}, {40, 1, 2331}, {40, 2, 1663}, {40, 3, 1273}};
  for (const Case& c : cases) EXPECT_EQ(ByteCapacity(c.version, c.level), c.bytes) << c.version << "-" << c.level;
}

TEST(QrEncoder, EveryMaskReadsBackInEachVersionGroup) {
  const std::string text = "Kest \xE4\xB8\xAD";  // fits version 1-Q
  // The length fields change width at versions 10 and 27, so 1 and 7 stand for the first group, 14
  // for the second, 27 and 40 for the third. Version 7 is also the first that carries version
  // information blocks, which a mask must leave alone.
  for (int version : {1, 7, 14, 27, 40}) {
    for (int mask = 0; mask < 8; ++mask) {
      bool ok = false;
      auto encoder = Encode(BarcodeLib::kQrLevelQ, version, false, mask, text, &ok);
      ASSERT_TRUE(ok);
      EXPECT_EQ(encoder->version, version);
      EXPECT_EQ(encoder->mask, mask);
      ExpectReadsAs(*encoder, text, "Q");
    }
  }
}

TEST(QrEncoder, AutomaticMaskHasTheLowestPenaltyAndTheLowestNumberOnATie) {
  for (const std::string text : {"HELLO WORLD", "https://example.com/label?id=42", "0123456789012345678901234567"}) {
    bool ok = false;
    auto chosen = Encode(BarcodeLib::kQrLevelM, 0, false, -1, text, &ok);
    ASSERT_TRUE(ok);
    const int chosenPenalty = chosen->MaskPenalty();
    for (int mask = 0; mask < 8; ++mask) {
      auto fixed = Encode(BarcodeLib::kQrLevelM, 0, false, mask, text, &ok);
      ASSERT_TRUE(ok);
      // Masks below the chosen one must be strictly worse, otherwise the tie should have gone to
      // them. Masks above it may be equal, and the chosen mask itself passes as an equal.
      if (mask < chosen->mask) {
        EXPECT_GT(fixed->MaskPenalty(), chosenPenalty) << text << " mask " << mask;
      } else {
        EXPECT_GE(fixed->MaskPenalty(), chosenPenalty) << text << " mask " << mask;
      }
    }
  }
}

TEST(QrEncoder, PenaltyOfHandMadeMatrices) {
  auto encoder = std::make_unique<QrEncoder>();
  // MaskPenalty is called without Encode, so the size is set by hand and the untouched matrix has
  // to count as all light. A run of 21 scores 3 + (21 - 5) = 19.
  encoder->size = 21;
  // All light: 42 lines of one run of 21 (19 each), 400 2x2 blocks (3 each), 100% light (k = 50: 100).
  EXPECT_EQ(encoder->MaskPenalty(), 42 * 19 + 400 * 3 + 100);
  // Checkerboard: no run of five, no block, no finder-like sequence, 220 of 441 light (k = 1: 0).
  for (int x = 0; x < 21; ++x)
    for (int y = 0; y < 21; ++y) encoder->matrix[x][y] = (x + y) % 2 == 0 ? 1 : 0;
  EXPECT_EQ(encoder->MaskPenalty(), 0);
  // Row 10 from column 0: 1011101 then light. Row: dark run of 3 (no score), light run of 14 (12), one finder-like
  // sequence with the edge before it and light after it (40); the row was checkerboard (0) before.
  for (int x = 0; x < 21; ++x) encoder->matrix[x][10] = 0;
  const int pattern[7] = {1, 0, 1, 1, 1, 0, 1};
  for (int x = 0; x < 7; ++x) encoder->matrix[x][10] = static_cast<uint8_t>(pattern[x]);
  // Columns keep runs of 3 at most; column 3 holds 1011101 without four light modules beside it. 2x2 blocks are
  // counted where rows 9-10 and 10-11 now agree.
  int expected = 12 + 40;
  for (int y = 9; y <= 10; ++y)
    for (int x = 0; x + 1 < 21; ++x) {
      const int sum = encoder->matrix[x][y] + encoder->matrix[x + 1][y] + encoder->matrix[x][y + 1] +
                      encoder->matrix[x + 1][y + 1];
      // A sum of 0 is an all-light square and 4 an all-dark one, and either scores 3. Rows 9 and
      // 11 still alternate, so each square here holds both colours and the total stays at 52.
      if (sum == 0 || sum == 4) expected += 3;
    }
  int light = 0;
  for (int x = 0; x < 21; ++x)
    for (int y = 0; y < 21; ++y) light += encoder->matrix[x][y] == 0 ? 1 : 0;
  // Integer division is part of the rule. Row 10 now has 16 light modules instead of 10, so 226 of
  // 441 are light, which truncates to 51 percent. That gives k = 1, and 1 / 5 * 10 is 0.
  const int k = std::abs(50 - 100 * light / 441);
  expected += k / 5 * 10;
  EXPECT_EQ(encoder->MaskPenalty(), expected);
}

TEST(QrEncoder, RequestedVersionGrowsOnlyWhenAllowed) {
  // 4-M holds 62 bytes and 5-M holds 84, so 70 bytes first fit version 5.
  const std::string data = ByteModeData(70, 7);  // needs version 5 at level M
  bool ok = false;
  Encode(BarcodeLib::kQrLevelM, 2, false, -1, data, &ok);
  EXPECT_FALSE(ok);
  auto grown = Encode(BarcodeLib::kQrLevelM, 2, true, -1, data, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(grown->version, 5);
  EXPECT_EQ(grown->size, 37);
  ExpectReadsAs(*grown, data, "M");

  // A requested version larger than the data needs is kept, even though growing is not allowed.
  auto larger = Encode(BarcodeLib::kQrLevelH, 12, false, 3, "HELLO 123", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(larger->version, 12);
  ExpectReadsAs(*larger, "HELLO 123", "H");
}

TEST(QrEncoder, LongestValuesOfEachModeAtVersion40) {
  struct Case {
    std::string data;
    int level;
  };
  const Case fitting[] = {{std::string(7089, '7'), 0}, {std::string(4296, 'K'), 0}, {ByteModeData(2953, 1), 0},
                          {std::string(3057, '5'), 3}};
  for (const Case& c : fitting) {
    bool ok = false;
    auto encoder = Encode(c.level, 0, false, -1, c.data, &ok);
    ASSERT_TRUE(ok) << c.data.size();
    EXPECT_EQ(encoder->version, 40);
    ExpectReadsAs(*encoder, c.data, kLevelNames[c.level]);
    // Repeating the first character keeps the data in the same mode, so only the length changes.
    // Growing is allowed here, but nothing lies beyond version 40.
    Encode(c.level, 0, true, -1, c.data + c.data.substr(0, 1), &ok);
    EXPECT_FALSE(ok) << c.data.size() + 1;
  }
}

TEST(QrEncoder, ManyShortRunsAreMergedOrRefusedWithoutOverrun) {
  std::string alternating;
  // Letters and digits alternate, which gives 4296 runs of one character. They have to be merged
  // into one alphanumeric segment, as separate headers would not fit.
  for (int i = 0; i < 2148; ++i) alternating += (i % 2 == 0) ? "A1" : "B2";
  bool ok = false;
  auto merged = Encode(BarcodeLib::kQrLevelL, 0, false, -1, alternating, &ok);  // 4296 alphanumeric characters
  ASSERT_TRUE(ok);
  EXPECT_EQ(merged->segmentCount, 1);
  EXPECT_EQ(merged->version, 40);
  ExpectReadsAs(*merged, alternating, "L");

  std::string mixed;
  // 7088 characters is one below the 7089 digits that version 40-L can hold, so a limit on the
  // character count alone would not refuse this value.
  for (int i = 0; i < 3544; ++i) mixed += "a1";  // 7088 bytes in 7088 runs: too long for any symbol
  Encode(BarcodeLib::kQrLevelL, 0, true, -1, mixed, &ok);
  EXPECT_FALSE(ok);
  Encode(BarcodeLib::kQrLevelL, 0, true, -1, std::string(20000, '1'), &ok);  // longer than any symbol holds
  EXPECT_FALSE(ok);
}

TEST(QrEncoder, RefusesEmptyDataAndArgumentsOutOfRange) {
  // Starts as true, so the first check passes only if the encoder's refusal is really written to
  // it.
  bool ok = true;
  Encode(0, 0, false, -1, "", &ok);
  EXPECT_FALSE(ok);
  // Each row is level, version, mask. One argument at a time lies just outside its range: level 0
  // to 3, version 0 to 40, mask -1 to 7.
  for (const auto& args : std::vector<std::vector<int>>{{-1, 0, -1}, {4, 0, -1}, {0, 41, -1}, {0, -1, -1},
                                                        {0, 0, 8}, {0, 0, -2}}) {
    Encode(args[0], args[1], false, args[2], "ABC", &ok);
    EXPECT_FALSE(ok) << args[0] << " " << args[1] << " " << args[2];
  }
  // Null has to go to the encoder directly, because the helper takes a std::string and cannot be
  // given one.
  QrEncoder encoder;
  EXPECT_FALSE(encoder.Encode(0, 0, false, -1, nullptr));
}

TEST(QrEncoder, ChineseTextReadsBackAsItsUtf8Bytes) {
  // Four characters of three bytes each and ten ASCII characters make 22 bytes. The reading is
  // compared as raw bytes, so no character set guessed by the reader can affect the result.
  const std::string text = "\xE6\xA0\x87\xE7\xAD\xBE\xE6\x89\x93\xE5\x8D\xB0 Kest-2026";  // 标签打印
  for (int level = 0; level < 4; ++level) {
    bool ok = false;
    auto encoder = Encode(level, 0, false, -1, text, &ok);
    ASSERT_TRUE(ok);
    ExpectReadsAs(*encoder, text, kLevelNames[level]);
  }
}
