// The 2D builders drawn into bitmaps and read back by ZXing, their sizes, fit and text.

#include "barcode/matrix/matrix_builders.h"

#include <gtest/gtest.h>

#include <string>

#include "barcode/dispatch/barcode_dispatch.h"
#include "barcode/pdf417/pdf417_builder.h"
#include "barcode/qr/qr_builder.h"
#include "common/text/text_convert.h"
#include "platform/gfx/graphics.h"
#include "tests/barcode/path_test_util.h"
#include "tests/support/matrix_reader.h"
#include "tests/support/test_texts.h"

using kest::test::Utf8;

namespace {

using BarcodeLib::BarcodePathEx;

const BarcodeLib::BarcodeFont kFont = path_test::TestFont();
// Mixes Chinese, spaces and ASCII digits, so the UTF-8 form has more bytes than the string has
// characters.
const std::u16string kChinese = u"条码标签打印 二维码 中文测试 123";

// Reads the path back with a quiet zone of quiet units; the path is moved by the rendering.
std::string Decode(BarcodeLib::BarcodePath& path, MatrixFormat format, int quiet, std::string* ecLevel = nullptr) {
  // The rendering moves the path's points, so a test has to check bounds and text positions before
  // it decodes.
  const MatrixReading reading = ReadMatrix(path_test::RenderPath(path, quiet), format);
  // An EXPECT, because the function returns a value and a fatal assertion needs a void function.
  // After a failure the bytes are still returned and compared by the caller.
  EXPECT_TRUE(reading.valid);
  if (ecLevel != nullptr) *ecLevel = reading.ecLevel;
  return reading.bytes;
}

// Levels 0 to 3 stand for L, M, Q and H, and version 0 lets the builder choose one that fits. The
// text position is 0, so no text is added and the bounds cover the modules alone.
bool BuildQr(BarcodePathEx& path, const std::u16string& value, int module, int level, int version, bool larger,
             const BarcodeLib::TargetSize* target = nullptr) {
  return BarcodeLib::BuildQrPath(path, target, value, u"", module, module, 0, 0, 0, 0, 20, kFont, level, version,
                                 larger, -1);
}

// A module is 2 units wide and a row 6 high, the factors used in the size checks of the PDF417
// tests. Zero columns or rows leave that dimension open.
bool BuildPdf(BarcodePathEx& path, const std::u16string& value, int level, int columns, int rows) {
  return BarcodeLib::BuildPdf417Path(path, nullptr, value, u"", 2, 6, 0, 0, 0, 0, 20, kFont, level, columns, rows);
}

bool BuildDm(BarcodePathEx& path, const std::u16string& value, int module) {
  return BarcodeLib::BuildDataMatrixPath(path, nullptr, value, u"", module, module, 0, 0, 0, 0, 20, kFont);
}

// A path that already holds something, to see that a failure leaves it alone.
void Prefill(BarcodePathEx& path) {
  // The size 7 by 9 matches no symbol in these tests, so a build that writes its size before it
  // fails is noticed.
  path.width = 7;
  path.height = 9;
  path.AddBar({0, 0, 7, 9});
}

void ExpectUntouched(const BarcodePathEx& path) {
  EXPECT_EQ(path.width, 7);
  EXPECT_EQ(path.height, 9);
  // Four points are the one rectangle added by Prefill; further bars would raise the count and a
  // cleared path would drop it to 0.
  EXPECT_EQ(path.path.PointCount(), 4);
}

TEST(BuildQrPath, VersionsAndLevelsReadBackToTheUtf8Bytes) {
  struct Case {
    std::u16string value;
    // An expected version of 0 means that only the general rule for the size is checked.
    int level, version, expectedVersion;
  };
  // The link is 39 bytes long and level L holds 32 in version 2, so version 3 is the smallest that
  // fits. The twenty digits would fit version 1 but must stay in the requested version 10.
  const Case cases[] = {
      {u"HELLO WORLD", 1, 0, 1},
      {u"https://label.example/item?id=42&lot=A7", 0, 0, 3},
      {kChinese, 3, 0, 0},
      {std::u16string(120, u'x'), 2, 0, 0},
      {u"01234567890123456789", 0, 10, 10},
      {std::u16string(500, u'7') + u"mixed text and 数字", 1, 0, 0},
  };
  for (const Case& c : cases) {
    BarcodePathEx path;
    ASSERT_TRUE(BuildQr(path, c.value, 3, c.level, c.version, false)) << Utf8(c.value);
    const int modules = path.width / 3;
    EXPECT_EQ(path.width, path.height);
    // A QR symbol has 4 * version + 17 modules a side: version 1 has 21 and version 10 has 57. The
    // rule also guards the cases whose version is not given.
    EXPECT_EQ((modules - 17) % 4, 0);
    if (c.expectedVersion != 0) {
      EXPECT_EQ(modules, 4 * c.expectedVersion + 17);
    }
    {
      std::string level;
      // 12 units are four modules of 3, the quiet zone that a QR code needs.
      EXPECT_EQ(Decode(path, MatrixFormat::Qr, 12, &level), Utf8(c.value)) << Utf8(c.value);
      // The level is an index into the letters, so 0 must be read back as L and 3 as H.
      EXPECT_EQ(level, std::string(1, "LMQH"[c.level]));
    }
  }
}

TEST(BuildQrPath, RequestedVersionGrowsOnlyWhenAllowed) {
  // 80 bytes at level L need version 5.
  const std::u16string value(80, u'q');
  BarcodePathEx path;
  Prefill(path);
  // Version 2 holds 32 bytes at level L. Without permission to grow, the build must fail rather
  // than pick another version.
  EXPECT_FALSE(BuildQr(path, value, 2, 0, 2, false));
  ExpectUntouched(path);
  ASSERT_TRUE(BuildQr(path, value, 2, 0, 2, true));
  // Version 5 has 4 * 5 + 17 = 37 modules. The new width also replaces the 7 set by Prefill.
  EXPECT_EQ(path.width, 2 * 37);
  {
    EXPECT_EQ(Decode(path, MatrixFormat::Qr, 8), Utf8(value));
  }
}

TEST(BuildQrPath, RefusalsLeaveThePathAlone) {
  BarcodePathEx path;
  Prefill(path);
  EXPECT_FALSE(BuildQr(path, u"", 2, 0, 0, false));
  // Level 4 is one past the last valid index.
  EXPECT_FALSE(BuildQr(path, u"level 4", 2, 4, 0, false));
  // Growing is allowed here but cannot help: version 40 at level H holds 1273 bytes, fewer than
  // the 3000 given.
  EXPECT_FALSE(BuildQr(path, std::u16string(3000, u'z'), 2, 3, 0, true));
  // 0x10000000 is 268435456, and 21 such modules are over 5.6 billion units, more than a 32-bit
  // int can hold.
  EXPECT_FALSE(BuildQr(path, u"huge modules", 0x10000000, 0, 0, false));
  ExpectUntouched(path);
}

TEST(BuildQrPath, ModulesBelowOneDotAreOneDot) {
  BarcodePathEx path;
  // One factor is zero and the other negative. Both count as 1, so version 1 measures 21 by 21.
  ASSERT_TRUE(BarcodeLib::BuildQrPath(path, nullptr, u"A", u"", 0, -3, 0, 0, 0, 0, 20, kFont, 0, 1, false, -1));
  EXPECT_EQ(path.width, 21);
  EXPECT_EQ(path.height, 21);
  EXPECT_FLOAT_EQ(path.bounds.width, 21.0f);
}

TEST(BuildQrPath, NonSquareModules) {
  BarcodePathEx path;
  ASSERT_TRUE(BarcodeLib::BuildQrPath(path, nullptr, u"WIDE", u"", 4, 2, 0, 0, 0, 0, 20, kFont, 0, 1, false, 0));
  EXPECT_EQ(path.width, 84);
  EXPECT_EQ(path.height, 42);
}

TEST(BuildQrPath, FitsTheTargetSizeExactly) {
  BarcodePathEx path;
  // 300 is not a multiple of 21 modules, so the fit needs a fractional scale, yet the bounds must
  // still reach the target exactly.
  const BarcodeLib::TargetSize target{300, 300};
  ASSERT_TRUE(BuildQr(path, u"fit me", 3, 1, 0, false, &target));
  EXPECT_EQ(path.width, 300);
  EXPECT_EQ(path.height, 300);
  EXPECT_FLOAT_EQ(path.bounds.x, 0.0f);
  EXPECT_FLOAT_EQ(path.bounds.width, 300.0f);
  EXPECT_FLOAT_EQ(path.bounds.height, 300.0f);
  {
    EXPECT_EQ(Decode(path, MatrixFormat::Qr, 40), "fit me");
  }

  BarcodePathEx stretched;
  // Width and height are fitted separately: a square symbol is stretched to 400 by 150 and does
  // not keep its proportions.
  const BarcodeLib::TargetSize wide{400, 150};
  ASSERT_TRUE(BuildQr(stretched, u"fit me", 3, 1, 0, false, &wide));
  EXPECT_EQ(stretched.width, 400);
  EXPECT_EQ(stretched.height, 150);
  EXPECT_FLOAT_EQ(stretched.bounds.height, 150.0f);
}

TEST(BuildQrPath, TextBelowShowsTheValueWhenThereIsNoDisplayText) {
  // Serves as the reference for the width: the same symbol without text, to show that text below
  // the modules does not widen it.
  BarcodePathEx bare;
  ASSERT_TRUE(BuildQr(bare, u"HELLO", 4, 1, 0, false));
  BarcodePathEx path;
  ASSERT_TRUE(BarcodeLib::BuildQrPath(path, nullptr, u"HELLO", u"", 4, 4, 2, 2, 0, 3, 20, kFont, 1, 0, false, -1));
  EXPECT_TRUE(path.text.PointCount() > 0);
  EXPECT_EQ(path.width, bare.width);
  // The text starts 3 + 2 units under the modules.
  EXPECT_NEAR(path_test::BoundsOfPointsIn(path.text, -1e6f, 1e6f).y, static_cast<float>(path.height) + 5.0f, 0.5f);
  // The bounds include the text, while the height counts only the modules.
  EXPECT_GT(path.bounds.height, static_cast<float>(path.height) + 5.0f);

  // A display text is shown instead: a longer one makes a wider text.
  BarcodePathEx shown;
  ASSERT_TRUE(BarcodeLib::BuildQrPath(shown, nullptr, u"HELLO", u"HELLO HELLO HELLO", 4, 4, 2, 2, 0, 3, 20, kFont, 1, 0,
                                      false, -1));
  // 17 characters against 5 should be about 3.4 times as wide. Asking for twice the width leaves
  // room for narrow glyphs such as the space.
  EXPECT_GT(shown.text.GetBounds().width, path.text.GetBounds().width * 2);

  // Per-character placement has no segments in a 2D symbol: no text.
  BarcodePathEx perCharacter;
  ASSERT_TRUE(
      BarcodeLib::BuildQrPath(perCharacter, nullptr, u"HELLO", u"", 4, 4, 2, 4, 0, 3, 20, kFont, 1, 0, false, -1));
  EXPECT_EQ(perCharacter.text.PointCount(), 0);
  EXPECT_FLOAT_EQ(perCharacter.bounds.height, static_cast<float>(perCharacter.height));
}

TEST(BuildQrPath, TextRightOfAFittedSymbolKeepsItsSize) {
  // Both symbols hold the same value, and the small one is 42 units wide, so the fit scales the
  // modules almost five times. The text must not be scaled with them.
  const BarcodeLib::TargetSize target{200, 200};
  BarcodePathEx small, large;
  ASSERT_TRUE(BarcodeLib::BuildQrPath(small, nullptr, u"AB", u"", 2, 2, 4, 0, 5, 0, 20, kFont, 0, 0, false, -1));
  ASSERT_TRUE(BarcodeLib::BuildQrPath(large, &target, u"AB", u"", 2, 2, 4, 0, 5, 0, 20, kFont, 0, 0, false, -1));
  const kest::gfx::RectF a = small.text.GetBounds(), b = large.text.GetBounds();
  EXPECT_NEAR(a.width, b.width, 0.01f);
  EXPECT_NEAR(a.height, b.height, 0.01f);
  // The text starts at the fitted edge plus the gap of 5 and 2 more units, the same extra 2 as for
  // text below.
  EXPECT_NEAR(b.x, 200.0f + 7.0f, 1.0f);
}

TEST(BuildPdf417Path, ShapesReadBackToTheUtf8Bytes) {
  struct Case {
    std::u16string value;
    int level, columns, rows;
  };
  const Case cases[] = {
      {u"PDF417 text compaction", 0, 0, 0},
      {u"level 6 given", 6, 0, 0},
      {u"0123456789012345678901234567890123456789", 3, 4, 0},
      {kChinese, 9, 0, 0},
      {u"rows given", 1, 0, 20},
      {std::u16string(300, u'b') + u"中", 5, 12, 0},
  };
  for (const Case& c : cases) {
    BarcodePathEx path;
    ASSERT_TRUE(BuildPdf(path, c.value, c.level, c.columns, c.rows)) << Utf8(c.value);
    // Start, stop and the two row indicators take 69 modules and each data column 17, so 4 columns
    // give 137 modules, or 274 units.
    EXPECT_EQ((path.width / 2 - 69) % 17, 0);
    if (c.columns != 0) {
      EXPECT_EQ(path.width, 2 * (17 * c.columns + 69));
    }
    if (c.rows != 0) {
      // The height is two row heights more than the rows requested: 20 rows give 6 * 22 = 132
      // units.
      EXPECT_EQ(path.height, 6 * (c.rows + 2));
    }
    {
      std::string level;
      EXPECT_EQ(Decode(path, MatrixFormat::Pdf417, 8, &level), Utf8(c.value)) << Utf8(c.value);
      // Levels 1 to 8 are error levels 0 to 7; others leave the level to the encoder, which also
      // raises a given level to fill a fixed shape.
      if (c.level >= 1 && c.level <= 8 && c.rows == 0 && c.columns == 0) {
        EXPECT_EQ(level, std::to_string(c.level - 1));
      } else if (c.level >= 1 && c.level <= 8) {
        EXPECT_GE(std::stoi(level), c.level - 1);
      }
    }
  }
}

TEST(BuildPdf417Path, LevelsOutsideOneToEightAreTheEncodersChoice) {
  std::string automatic, zero, nine, eight;
  // The four symbols hold the same text and differ only in the level, so a different result can
  // come only from that argument.
  BarcodePathEx a, b, c, d;
  ASSERT_TRUE(BuildPdf(a, u"LEVELS", 0, 0, 0));
  ASSERT_TRUE(BuildPdf(b, u"LEVELS", 9, 0, 0));
  ASSERT_TRUE(BuildPdf(c, u"LEVELS", 1, 0, 0));
  ASSERT_TRUE(BuildPdf(d, u"LEVELS", 8, 0, 0));
  Decode(a, MatrixFormat::Pdf417, 8, &automatic);
  Decode(b, MatrixFormat::Pdf417, 8, &nine);
  Decode(c, MatrixFormat::Pdf417, 8, &zero);
  Decode(d, MatrixFormat::Pdf417, 8, &eight);
  // 0 and 9 lie just outside the range on either side and must lead to the same choice.
  EXPECT_EQ(nine, automatic);
  EXPECT_EQ(zero, "0");
  EXPECT_EQ(eight, "7");
  // Keeps the automatic level apart from the explicit level 1, which is error level 0.
  EXPECT_NE(automatic, "0");
}

TEST(BuildPdf417Path, RowsBeyond88AreLeftToTheEncoder) {
  BarcodePathEx fixed, free;
  ASSERT_TRUE(BuildPdf(fixed, u"ROWS", 0, 2, 88));
  EXPECT_EQ(fixed.height, 6 * 90);
  ASSERT_TRUE(BuildPdf(free, u"ROWS", 0, 2, 89));
  // Had 89 been cut to 88, the height would be 540, and had it been used as given, 546. Both would
  // fail here.
  EXPECT_LT(free.height, 6 * 90);
  EXPECT_GE(free.height, 6 * 3);
}

TEST(BuildPdf417Path, AValueThatFitsNoSymbolIsAFailureNotABlankSymbol) {
  BarcodePathEx path;
  Prefill(path);
  // Bytes beyond what byte compaction fits in 928 codewords.
  EXPECT_FALSE(BuildPdf(path, std::u16string(1200, u'é'), 0, 0, 0));
  EXPECT_FALSE(BuildPdf(path, u"", 0, 0, 0));
  ExpectUntouched(path);
  // The dispatcher has to pass the failure on and leave the path alone just as the direct call
  // does.
  EXPECT_FALSE(BarcodeLib::Build2DBarcodePath(path, nullptr, u"PDF 417", std::u16string(1200, u'é'), u"", 2, 6, 0, 0, 0,
                                              0, 20, kFont, 0, 0, false, -1, 0, 0, 0));
  ExpectUntouched(path);
}

// Whether the module at (column, row) of a rendered symbol with one-dot quiet-free placement is dark.
bool DarkAt(const kest::gfx::Bitmap& bitmap, int quiet, int module, int column, int row) {
  // Samples near the middle of the module, where edge smoothing does not reach: with a quiet zone
  // of 8 and modules of 4, column 9 is read at 8 + 36 + 2 = 46.
  return kest::gfx::Luminance(
             bitmap.GetPixel(quiet + column * module + module / 2, quiet + row * module + module / 2)) < 128;
}

TEST(BuildDataMatrixPath, OneLetterIsTheSmallestSymbolWithItsFinderAtTheBottom) {
  BarcodePathEx path;
  ASSERT_TRUE(BuildDm(path, u"A", 4));
  EXPECT_EQ(path.width, 40);
  EXPECT_EQ(path.height, 40);
  const kest::gfx::Bitmap bitmap = path_test::RenderPath(path, 8);
  // The finder is a solid left column and bottom row, with alternating modules along the top.
  // Checking pixels fixes which way up the symbol is, which a successful read alone would not.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(DarkAt(bitmap, 8, 4, i, 9)) << "bottom row, column " << i;
    EXPECT_TRUE(DarkAt(bitmap, 8, 4, 0, i)) << "left column, row " << i;
    EXPECT_EQ(DarkAt(bitmap, 8, 4, i, 0), i % 2 == 0) << "top row, column " << i;
  }
  {
    // Reads the bitmap already made instead of calling Decode, because the first rendering has
    // moved the path.
    const MatrixReading reading = ReadMatrix(bitmap, MatrixFormat::DataMatrix);
    ASSERT_TRUE(reading.valid);
    EXPECT_EQ(reading.bytes, "A");
  }
}

TEST(BuildDataMatrixPath, SizesReadBackToTheUtf8Bytes) {
  struct Case {
    std::u16string value;
    int side;  // 0: not checked
  };
  // Six digits pack into three codewords, all that a 10 by 10 symbol holds. The ECC200 text needs
  // 17 in ASCII mode, more than the 12 of side 16, so side 18 is next.
  const Case cases[] = {
      {u"123456", 10}, {u"DATA MATRIX ECC200", 18},    {u"数据矩阵 DM-42", 0},
      {kChinese, 0},   {std::u16string(200, u'm'), 0}, {std::u16string(600, u'9') + u"末尾", 0},
  };
  for (const Case& c : cases) {
    BarcodePathEx path;
    ASSERT_TRUE(BuildDm(path, c.value, 3)) << Utf8(c.value);
    if (c.side != 0) {
      EXPECT_EQ(path.width, 3 * c.side);
      EXPECT_EQ(path.height, 3 * c.side);
    }
    {
      EXPECT_EQ(Decode(path, MatrixFormat::DataMatrix, 9), Utf8(c.value)) << Utf8(c.value);
    }
  }
}

TEST(BuildDataMatrixPath, RefusalsLeaveThePathAlone) {
  BarcodePathEx path;
  Prefill(path);
  EXPECT_FALSE(BuildDm(path, u"", 2));
  // Even at three characters in two codewords, 4000 letters need over 2600, and the largest symbol
  // has 1558.
  EXPECT_FALSE(BuildDm(path, std::u16string(4000, u'x'), 2));
  ExpectUntouched(path);
}

TEST(Build2DBarcodePath, NamesAreComparedWithoutCaseAndPassEachSymbologyItsParameters) {
  BarcodePathEx qr, pdf, dm;
  // "x" alone would fit version 1 and be 42 units wide, so a width of 58 proves that version 3 was
  // passed on.
  ASSERT_TRUE(BarcodeLib::Build2DBarcodePath(qr, nullptr, u"qr code", u"x", u"", 2, 2, 0, 0, 0, 0, 20, kFont, 0, 3,
                                             false, 2, 0, 0, 0));
  EXPECT_EQ(qr.width, 2 * 29);  // version 3
  // Three columns give 2 * 120 = 240 units. The QR arguments stay at neutral values here and must
  // not affect the result.
  ASSERT_TRUE(BarcodeLib::Build2DBarcodePath(pdf, nullptr, u"pdf 417", u"x", u"", 2, 6, 0, 0, 0, 0, 20, kFont, 0, 0,
                                             false, -1, 2, 3, 0));
  EXPECT_EQ(pdf.width, 2 * (17 * 3 + 69));
  ASSERT_TRUE(BarcodeLib::Build2DBarcodePath(dm, nullptr, u"DATA MATRIX", u"x", u"", 5, 5, 0, 0, 0, 0, 20, kFont, 0, 0,
                                             false, -1, 0, 0, 0));
  EXPECT_EQ(dm.width, 50);
}

}  // namespace
