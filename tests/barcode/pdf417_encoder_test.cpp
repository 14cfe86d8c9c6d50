/*
 * Encodes texts as PDF417 and checks the result at three depths: the codewords, the chosen size
 * and error level, and the finished bits as a reader sees them. Encode fills an encoder from a
 * Request and returns it; DataCodewords takes codewords from its list and CodewordAt from its
 * matrix, while ExpectReadsAs passes the whole matrix to a symbol reader. The polarity option set
 * for encoding must still be in the encoder when the bits are read, since both matrix helpers undo
 * it.
 */
#include "barcode/pdf417/pdf417_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "barcode/pdf417/pdf417_patterns.h"
#include "tests/barcode/symbol_reader.h"

using BarcodeLib::Pdf417Encoder;

namespace {

struct Request {
  int options = BarcodeLib::kPdf417Invert;
  int level = 0;
  int columns = 0;
  int rows = 0;
};

Pdf417Encoder Encode(const std::string& data, Request request = {}) {
  Pdf417Encoder encoder;
  encoder.text = data.data();
  // An explicit length lets data hold zero bytes, as the binary value below does.
  encoder.textLength = static_cast<int>(data.size());
  encoder.options = request.options;
  encoder.errorLevel = request.level;
  encoder.columns = request.columns;
  encoder.rows = request.rows;
  encoder.Encode();
  return encoder;
}

// The data codewords after the length descriptor, before padding.
std::vector<int> DataCodewords(const Pdf417Encoder& encoder, int count) {
  return std::vector<int>(encoder.codewords.begin() + 1, encoder.codewords.begin() + 1 + count);
}

// Base-900 digits of a value, most significant first, in a fixed number of codewords.
std::vector<int> Base900(unsigned __int128 value, int digits) {
  // Filled from the back, so leading zeros are kept: 901 in three digits is 0, 1, 1. Five digits
  // hold values below 900^5, about 5.9 x 10^14.
  std::vector<int> out(digits);
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = static_cast<int>(value % 900);
    value /= 900;
  }
  return out;
}

std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void ExpectReadsAs(const Pdf417Encoder& encoder, const std::string& expected) {
  // A refused encode has no columns; stopping here keeps the reader from an empty matrix.
  ASSERT_GT(encoder.bitColumns, 0);
  const bool inverted = encoder.options & BarcodeLib::kPdf417Invert;
  // The reader asks for column then row, while BitAt wants row then column. Comparing with
  // inverted makes true mean a dark module under either polarity.
  const SymbolReading reading = ReadSymbol(
      SymbolKind::Pdf417, encoder.bitColumns, encoder.rows,
      [&](int c, int r) { return encoder.BitAt(r, c) != inverted; }, 2, 6, 3);
  ASSERT_TRUE(reading.valid) << encoder.columns << " columns, " << encoder.rows << " rows, level "
                             << encoder.errorLevel;
  EXPECT_EQ(reading.bytes, expected);
  EXPECT_EQ(reading.ecLevel, std::to_string(encoder.errorLevel));
}

// Codeword value of the 17 modules starting at a column, looked up in the row's cluster.
int CodewordAt(const Pdf417Encoder& encoder, int row, int column) {
  uint32_t pattern = 0;
  const bool inverted = encoder.options & BarcodeLib::kPdf417Invert;
  // The first module ends up as bit 16, the layout of the pattern table; row % 3 then picks the
  // cluster, since neighbouring rows use different ones.
  for (int i = 0; i < 17; ++i) pattern = (pattern << 1) | ((encoder.BitAt(row, column + i) != inverted) ? 1 : 0);
  for (int value = 0; value < 929; ++value)
    if (BarcodeLib::kPdf417Patterns[row % 3][value] == pattern) return value;
  return -1;
}

}  // namespace

TEST(Pdf417Encoder, TwelveDigitsAloneBecomeNumeric) {
  const Pdf417Encoder encoder = Encode("123456789012");
  ASSERT_EQ(encoder.error, 0);
  // 902 opens numeric compaction. The 1 put before the digits keeps leading zeros; 1123456789012
  // becomes 1, 641, 83, 621, 112.
  EXPECT_EQ(DataCodewords(encoder, 6), Concat({902}, Base900(1123456789012ull, 5)));
  ExpectReadsAs(encoder, "123456789012");
}

TEST(Pdf417Encoder, SevenDigitsStayText) {
  const Pdf417Encoder encoder = Encode("1234567");
  // ML, then digit pairs in the mixed sub-mode: (28,1) (2,3) (4,5) (6,7).
  EXPECT_EQ(DataCodewords(encoder, 4), (std::vector<int>{28 * 30 + 1, 2 * 30 + 3, 4 * 30 + 5, 6 * 30 + 7}));
  ExpectReadsAs(encoder, "1234567");
}

TEST(Pdf417Encoder, DigitRunInsideTextIsLatchedBothWays) {
  const Pdf417Encoder encoder = Encode("AB1234567890123CD");
  // AB is 1, 902 starts the 13 digits and 900 returns to text in the upper-case sub-mode, so CD
  // needs no further latch and is 63.
  const std::vector<int> expected =
      Concat(Concat({0 * 30 + 1, 902}, Base900(static_cast<unsigned __int128>(11234567890123ull), 5)), {900, 2 * 30 + 3});
  EXPECT_EQ(DataCodewords(encoder, 9), expected);
  ExpectReadsAs(encoder, "AB1234567890123CD");
}

TEST(Pdf417Encoder, ByteCompactionLatchDependsOnMultiplesOfSix) {
  const std::string six = "\x80\x81\x82\x83\x84\x85";
  // Six bytes make one 48-bit number, which fits five base-900 digits. 924 announces a length that
  // is a multiple of six; 901 is used otherwise, and the seventh byte stands alone as 134.
  const uint64_t value = 0x808182838485ull;
  Pdf417Encoder encoder = Encode(six);
  EXPECT_EQ(DataCodewords(encoder, 6), Concat({924}, Base900(value, 5)));
  ExpectReadsAs(encoder, six);

  const std::string seven = six + "\x86";
  encoder = Encode(seven);
  EXPECT_EQ(DataCodewords(encoder, 7), Concat(Concat({901}, Base900(value, 5)), {0x86}));
  ExpectReadsAs(encoder, seven);
}

TEST(Pdf417Encoder, SingleByteBetweenTextRunsIsShiftedInsideText) {
  // Split because \x80 would take B and C as further hexadecimal digits.
  const std::string data = "A\x80" "BC";
  const Pdf417Encoder encoder = Encode(data);
  // A, PS (padding before the shift), 913 with the byte, then B C.
  EXPECT_EQ(DataCodewords(encoder, 4), (std::vector<int>{0 * 30 + 29, 913, 0x80, 1 * 30 + 2}));
  ExpectReadsAs(encoder, data);
}

TEST(Pdf417Encoder, ShapeFollowsTheDataAndTheGivenColumnsOrRows) {
  const std::string hundred(198, 'A');  // 99 text codewords and the length descriptor
  struct Case {
    Request request;
    int level, columns, rows, pads;
  };
  // In each case columns x rows = 100 + pads + error codewords, which number 2 << level: 5 x 24 is
  // 100 + 4 + 16, and 2 x 90 is 100 + 16 + 64.
  const Case cases[] = {
      {{}, 3, 5, 24, 4},
      {{BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417ColumnsGiven, 0, 10, 0}, 3, 10, 12, 4},
      {{BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417RowsGiven, 0, 0, 5}, 3, 24, 5, 4},
      // Rows win over columns when both are given.
      {{BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417RowsGiven | BarcodeLib::kPdf417ColumnsGiven, 0, 10, 5},
       3, 24, 5, 4},
      // 90 rows given: 2 columns; the larger symbol carries level 5 (64 of 80 spare codewords) and 16 pads.
      {{BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417RowsGiven, 0, 0, 90}, 5, 2, 90, 16},
      // 2 rows given are held to 3, which would need 39 columns: 30 columns and 4 rows.
      {{BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417RowsGiven, 0, 0, 2}, 3, 30, 4, 4},
      // 1 column given would need 116 rows: 90 rows and 2 columns.
      {{BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417ColumnsGiven, 0, 1, 0}, 5, 2, 90, 16},
  };
  for (const Case& c : cases) {
    const Pdf417Encoder encoder = Encode(hundred, c.request);
    ASSERT_EQ(encoder.error, 0);
    EXPECT_EQ(encoder.errorLevel, c.level);
    EXPECT_EQ(encoder.columns, c.columns);
    EXPECT_EQ(encoder.rows, c.rows);
    EXPECT_EQ(encoder.codewordCount, c.columns * c.rows);
    // The descriptor counts itself, the data and the pads but no error codewords. Data fills 1 to
    // 99, so index 100 is the first pad.
    EXPECT_EQ(encoder.codewords[0], 100 + c.pads);
    EXPECT_EQ(encoder.codewords[100], 900);
    // Start, left and right indicator take 17 modules each and the stop 18, together 69. Five
    // columns give 154 bits, which is 20 bytes a row once padded to a byte, and 480 for 24 rows.
    EXPECT_EQ(encoder.bitColumns, 17 * c.columns + 69);
    EXPECT_EQ(encoder.matrixLength, (encoder.bitColumns + 7) / 8 * c.rows);
    ExpectReadsAs(encoder, hundred);
  }

  const Pdf417Encoder ten = Encode(std::string(18, 'A'));
  EXPECT_EQ(ten.columns, 1);
  EXPECT_EQ(ten.rows, 18);
  EXPECT_EQ(ten.errorLevel, 2);
  EXPECT_EQ(ten.codewords[0], 10);
  ExpectReadsAs(ten, std::string(18, 'A'));
}

TEST(Pdf417Encoder, RowIndicatorsCarryRowsLevelAndColumns) {
  const Pdf417Encoder encoder = Encode(std::string(198, 'A'));
  ASSERT_EQ(encoder.rows, 24);
  const int right = 17 + 17 + 17 * encoder.columns;
  // An indicator is 30 x (row / 3) plus a value that changes with row % 3: on the left the row
  // count, then the level, then the columns. So row 1 gives 3 x 3 + 2 = 11 and row 3 gives 37. The
  // right side starts with the columns instead.
  EXPECT_EQ(CodewordAt(encoder, 0, 17), 7);   // (24 - 1) / 3
  EXPECT_EQ(CodewordAt(encoder, 0, right), 4);  // columns - 1
  EXPECT_EQ(CodewordAt(encoder, 1, 17), 3 * 3 + 23 % 3);
  EXPECT_EQ(CodewordAt(encoder, 2, 17), 4);
  EXPECT_EQ(CodewordAt(encoder, 3, 17), 30 + 7);
  EXPECT_EQ(CodewordAt(encoder, 0, 34), encoder.codewords[0]);
  EXPECT_EQ(CodewordAt(encoder, 23, 34 + 17 * 4), encoder.codewords[24 * 5 - 1]);
}

TEST(Pdf417Encoder, EveryErrorLevelReadsBackAndTooHighALevelIsLowered) {
  const std::string data = "Kest label 42, lot #A-7/2026";
  for (int level = 0; level <= 8; ++level) {
    // 16 columns leave room for the top level: its 512 error codewords alone fill 32 of at most 90
    // rows.
    const Pdf417Encoder encoder =
        Encode(data, {BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417LevelGiven | BarcodeLib::kPdf417ColumnsGiven,
                      level, 16, 0});
    ASSERT_EQ(encoder.error, 0);
    EXPECT_GE(encoder.errorLevel, level);  // the final size may leave room for more
    EXPECT_EQ(encoder.codewordCount - encoder.codewords[0], 2 << encoder.errorLevel);
    ExpectReadsAs(encoder, data);
  }
  // 417 codewords before error correction leave no room for level 8's 512.
  const Pdf417Encoder big = Encode(std::string(6 * 83, '\x90'),  // 924 + 83 x 5 codewords + descriptor = 417
                                   {BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417LevelGiven, 8, 0, 0});
  ASSERT_EQ(big.error, 0);
  EXPECT_GE(big.codewords[0], 417);
  EXPECT_LT(big.errorLevel, 8);
  ExpectReadsAs(big, std::string(6 * 83, '\x90'));
  const Pdf417Encoder fits8 = Encode(std::string(6 * 82 + 4, '\x90'),  // 901 + 410 + 4 + 1 = 416
                                     {BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417LevelGiven, 8, 0, 0});
  EXPECT_EQ(fits8.errorLevel, 8);
  ExpectReadsAs(fits8, std::string(6 * 82 + 4, '\x90'));
}

TEST(Pdf417Encoder, EveryCompactionModeReadsBack) {
  // The value with a zero byte gives its length, 13, since the string would otherwise stop at that
  // byte.
  const std::vector<std::string> values = {
      "Hello, World! mixed: a+b=c^2; [x]{y}(z) <tag> @home ~50% \"q\" 'r' |\\_`?",
      "UPPER lower MiXeD 0123 PUNCT;;; end",
      "\xE6\xA0\x87\xE7\xAD\xBE\xE6\x89\x93\xE5\x8D\xB0\xE6\x9C\x8D\xE5\x8A\xA1",  // 标签打印服务 (byte compaction)
      "Lot 20261221123456789012345678901234567890123456789 end",
      "T\tab\r\nline two\n",
      std::string("\x00\x01\x02 binary \xff\xfe", 13),
      "12345678",
      "ABC;;;\x80;;DE",   // byte shift inside a punctuation latch
      "AB;;;\x81;;DE",    // the same after an odd number of values
      "lower Then ALPHA x@y!z",
      "\xE4\xB8\xAD" "A\xE6\x96\x87" "BCDEFGH 1234567890123456 tail",
  };
  for (const std::string& value : values) {
    Pdf417Encoder encoder = Encode(value);
    ASSERT_EQ(encoder.error, 0) << value;
    ExpectReadsAs(encoder, value);
    // The second pass draws the opposite polarity; ExpectReadsAs takes it from the encoder's
    // options.
    Request plain;
    plain.options = 0;  // not inverted: a set bit is a bar
    encoder = Encode(value, plain);
    ExpectReadsAs(encoder, value);
  }
}

TEST(Pdf417Encoder, LargestSymbols) {
  std::string digits;
  for (int i = 0; i < 2700; ++i) digits.push_back(static_cast<char>('0' + (i * 7) % 10));
  // 902 and 61 x 15 + 6 codewords and the descriptor: 923, level 1.
  const Pdf417Encoder encoder = Encode(digits);
  ASSERT_EQ(encoder.error, 0);
  EXPECT_EQ(encoder.codewordCount, 928);
  // 923 and the 4 of level 1 make 927, leaving one pad; level 2 would need 8 and reach 931.
  EXPECT_EQ(encoder.errorLevel, 1);
  EXPECT_EQ(encoder.columns * encoder.rows, 928);
  ExpectReadsAs(encoder, digits);

  // 900 codewords in 30 given columns would need 31 rows: the symbol shrinks to 29 columns and 32 rows.
  const std::string text(1798, 'A');
  const Pdf417Encoder shrunk =
      Encode(text, {BarcodeLib::kPdf417Invert | BarcodeLib::kPdf417ColumnsGiven, 0, 30, 0});
  ASSERT_EQ(shrunk.error, 0);
  EXPECT_EQ(shrunk.columns, 29);
  EXPECT_EQ(shrunk.rows, 32);
  EXPECT_EQ(shrunk.errorLevel, 3);  // 28 codewords left: 16 of them error correction
  EXPECT_EQ(shrunk.codewords[0], 928 - 16);
  ExpectReadsAs(shrunk, text);
}

TEST(Pdf417Encoder, RefusesWhatDoesNotFit) {
  // 928 less the 2 of level 0 leaves 926 for descriptor and data, so 925 data codewords are the
  // limit. 1112 bytes need 928: 925 for 185 groups of six, 2 single bytes and the latch.
  const std::vector<std::string> tooLong = {
      std::string(5421, 'A'),        // longer than any text
      std::string(1854, 'A'),        // 927 text codewords
      std::string(2780, '1'),        // numeric beyond 926 codewords
      std::string(1112, '\x91'),     // byte compaction beyond 926 codewords
  };
  for (const std::string& value : tooLong) {
    Pdf417Encoder encoder;
    encoder.text = value.c_str();
    // -1 leaves the length to be found from the terminating zero, so the text comes from c_str()
    // and holds no zero byte.
    encoder.textLength = -1;
    encoder.options = BarcodeLib::kPdf417Invert;
    EXPECT_FALSE(encoder.Encode()) << value.size();
    EXPECT_EQ(encoder.error, BarcodeLib::kPdf417ErrorTooLong);
    EXPECT_EQ(encoder.bitColumns, 0);
    EXPECT_TRUE(encoder.bitMatrix.empty());
  }
  const Pdf417Encoder fits = Encode(std::string(1850, 'A'));  // 925 text codewords and the descriptor
  EXPECT_EQ(fits.error, 0);
}

TEST(Pdf417Encoder, TextSubModesFollowTheTables) {
  using BarcodeLib::ClassifyTextChar;
  // Each field is the character's value in that sub-mode, with A as 0, or -1 where the sub-mode
  // lacks it.
  EXPECT_EQ(ClassifyTextChar('Q').alpha, 16);
  EXPECT_EQ(ClassifyTextChar('q').lower, 16);
  EXPECT_EQ(ClassifyTextChar(' ').mixed, 26);
  EXPECT_EQ(ClassifyTextChar('^').mixed, 24);
  EXPECT_EQ(ClassifyTextChar('*').mixed, 22);
  EXPECT_EQ(ClassifyTextChar('*').punctuation, 22);
  EXPECT_EQ(ClassifyTextChar('&').punctuation, -1);
  EXPECT_EQ(ClassifyTextChar('\'').punctuation, 28);
  EXPECT_EQ(ClassifyTextChar('\n').punctuation, 15);
  EXPECT_EQ(ClassifyTextChar('\n').mixed, -1);
  const auto none = ClassifyTextChar(0x80);
  EXPECT_TRUE(none.alpha < 0 && none.lower < 0 && none.mixed < 0 && none.punctuation < 0);
}

// Each pattern has four bars and four spaces of 1 to 6 modules, starts with a bar, and its cluster number
// (bar 1 - bar 2 + bar 3 - bar 4 + 9) mod 9 is that of its table; no pattern repeats within a cluster.
TEST(Pdf417Encoder, CodewordPatternsBelongToTheirClusters) {
  for (int cluster = 0; cluster < 3; ++cluster) {
    std::vector<uint32_t> seen;
    for (int value = 0; value < 929; ++value) {
      const uint32_t pattern = BarcodeLib::kPdf417Patterns[cluster][value];
      std::vector<int> widths;
      // No module equals -1, so the first one opens a run instead of touching an empty list.
      int previous = -1;
      for (int bit = 16; bit >= 0; --bit) {
        const int module = (pattern >> bit) & 1;
        if (module == previous) {
          ++widths.back();
        } else {
          widths.push_back(1);
          previous = module;
        }
      }
      ASSERT_EQ(pattern >> 16, 1u) << cluster << "/" << value;
      ASSERT_EQ(widths.size(), 8u) << cluster << "/" << value;
      for (int w : widths) ASSERT_LE(w, 6) << cluster << "/" << value;
      // The even runs are the bars, as run 0 is dark. Widths 3 1 1 1 1 1 3 6 give 3 - 1 + 1 - 3 +
      // 9 = 9, cluster 0. Four spaces and two bars take at least 6 of the 17 modules, so the two
      // subtracted bars reach at most 11, and adding 9 keeps the remainder from going negative.
      EXPECT_EQ((widths[0] - widths[2] + widths[4] - widths[6] + 9) % 9, 3 * cluster) << cluster << "/" << value;
      seen.push_back(pattern);
    }
    // unique drops only adjacent equals, hence the sort.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << cluster;
  }
}
