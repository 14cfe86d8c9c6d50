// Repeated grids: used cells, fill orders, lines and texts of the text grid; symbols of the barcode
// and 2D-symbol grids, each cell's symbol read back by ZXing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "label/grid/k_barcode_2d_grid.h"
#include "label/grid/k_barcode_grid.h"
#include "label/grid/k_label_grid.h"
#include "tests/label/element_drawing.h"
#include "tests/label/grid_cell_fixture.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/linear_reader.h"
#include "tests/support/matrix_reader.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::testing::CountDark;
using kest::gfx::testing::IsDark;
using kest::test::DrawOnWhite;
using kest::test::PictureInBox;
using kest::test::FakeCellSource;
using kest::test::LfxRecord;
using orvane::KBarcode2DGrid;
using orvane::KBarcodeGrid;
using orvane::KLabelGrid;
using orvane::KRect;
namespace code = kest::test::lfx_code;

// At 254 dpi a dot is 0.1 mm, so lengths stored in hundredths of a millimetre are dots times 10
// and convert back without rounding.
constexpr int32_t kDpi = 254;

// Shared fields in dots, written at the offsets of the record's code.
struct CellFields {
  // The defaults give six cells of 100 x 30 dots with a corner at (10, 10), which InkInCell
  // assumes unless told otherwise; a test that changes the box or the counts must keep its probes
  // in step.
  int32_t x = 10, y = 10, width = 200, height = 90;
  int32_t rows = 3, columns = 2, fillOrder = 0;
  int32_t lineWidth = 2, margin = 0, alignment = 0;
  uint8_t linesHidden = 0, fillAll = 0;
};

// Writes the part common to the three grid records and returns the record so that the callers can
// append their own fields. Lengths are multiplied by 10, while counts, fill order and alignment go
// in as they are.
LfxRecord CellRecord(int32_t recordCode, const CellFields& f) {
  // The run of thirteen 4-byte fields starts at 4 in the text grid and at 12 in the symbol grids,
  // so rows, the fifth field, lands at 20 or at 28.
  const size_t box = recordCode == code::kTextGrid ? 4 : 12;
  LfxRecord r = LfxRecord::Make(recordCode);
  r.U8(1, f.linesHidden).U8(2, f.fillAll);
  const int32_t fields[] = {f.x * 10, f.y * 10,   f.width * 10,     f.height * 10, f.rows,      f.columns,
                            f.fillOrder, f.lineWidth * 10, 0, 0, 0, f.alignment, f.margin * 10};
  for (size_t i = 0; i < std::size(fields); ++i) r.I32(box + 4 * i, fields[i]);
  return r;
}

// The byte vector dies on return, so the tests can use the grid later only because it does not
// depend on that buffer after construction.
std::unique_ptr<KLabelGrid> MakeTextGrid(const CellFields& f, const char* key = "t") {
  kest::test::LfxFont font;
  font.height = 150;
  const std::vector<uint8_t> bytes = CellRecord(code::kTextGrid, f).Font(64, font).Text(206, key).Bytes();
  return std::make_unique<KLabelGrid>(kDpi, bytes.data(), bytes.size());
}

// Dark pixels inside cell (r, c) of a 100 x 30 cell grid at (10, 10), away from its lines.
int InkInCell(const Bitmap& b, int r, int c, int cellW = 100, int cellH = 30) {
  // The inset leaves the 2-dot lines out of the count: cell (0, 0) spans 10 to 110 across, and
  // columns 14 to 106 are scanned. Ink found here is therefore text.
  int n = 0;
  for (int y = 10 + r * cellH + 4; y < 10 + (r + 1) * cellH - 3; ++y)
    for (int x = 10 + c * cellW + 4; x < 10 + (c + 1) * cellW - 3; ++x) n += IsDark(b, x, y);
  return n;
}

TEST(TextGridElement, RowByRowFillsTheUsedRowsOnly) {
  const auto grid = MakeTextGrid(CellFields{});
  FakeCellSource source;
  grid->SetData(R"([{"t":"A"},{"t":"B"},{"t":"C"},{"t":"D"},{"t":"E"}])", Json::Value(), &source);
  // Five rows of data over two columns need three lines, the last one half filled.
  EXPECT_EQ(grid->UsedLines(), 3);
  const Bitmap drawn = DrawOnWhite(*grid, 240, 120, false);
  // Row by row, entry k sits at (k / 2, k % 2), so entry 3 is in row 1, column 1.
  for (int k = 0; k < 5; ++k) EXPECT_GT(InkInCell(drawn, k / 2, k % 2), 5) << k;
  EXPECT_EQ(InkInCell(drawn, 2, 1), 0);  // cell 5: lines, no text
  EXPECT_TRUE(IsDark(drawn, 150, 100));  // its bottom line
  EXPECT_TRUE(IsDark(drawn, 10, 95));    // the left line runs down three rows
  const QImage svg = kest::test::RenderSvg(*grid, 240, 120);
  ASSERT_FALSE(svg.isNull());
  // The mismatch is a share of the dark pixels alone, and thin lines and small letters are mostly
  // outline, where the smoothed SVG differs; hence a looser limit than the 0.15 default of
  // ExpectSvgLikeDrawing.
  EXPECT_LE(kest::test::DarkMismatch(drawn, svg), 0.3);
}

TEST(TextGridElement, ColumnByColumnUsesWholeColumns) {
  CellFields f;
  f.rows = 2;
  f.columns = 4;
  f.width = 400;
  f.height = 60;
  f.fillOrder = 1;
  const auto grid = MakeTextGrid(f);
  FakeCellSource source;
  grid->SetData(R"([{"t":"A"},{"t":"B"},{"t":"C"},{"t":"D"},{"t":"E"}])", Json::Value(), &source);
  // With fill order 1 the used lines are columns: five entries at two per column take three of the
  // four.
  EXPECT_EQ(grid->UsedLines(), 3);
  const Bitmap drawn = DrawOnWhite(*grid, 440, 100, false);
  // Cells 0, 1 fill column 0 top to bottom, then column 1, then cell 4 at the top of column 2.
  EXPECT_GT(InkInCell(drawn, 1, 0), 5);
  EXPECT_GT(InkInCell(drawn, 0, 2), 5);
  EXPECT_EQ(InkInCell(drawn, 1, 2), 0);
  EXPECT_EQ(InkInCell(drawn, 0, 3), 0);
  EXPECT_TRUE(IsDark(drawn, 250, 10));   // the top line runs three cell widths
  // x = 380 lies in the fourth column, 310 to 410, which holds no entry and so gets no lines
  // either.
  EXPECT_FALSE(IsDark(drawn, 380, 10));  // ... and no further
  EXPECT_TRUE(IsDark(drawn, 10, 65));    // the left line the whole height
}

TEST(TextGridElement, FillAllFixedTextMarginsAndHiddenLines) {
  CellFields f;
  f.fillAll = 1;
  const auto all = MakeTextGrid(f, "");
  FakeCellSource source;
  // With no data rows, fillAll alone must bring out the lines, and the loop below checks that it
  // brings out no text.
  all->SetData("[]", Json::Value(), &source);
  Bitmap drawn = DrawOnWhite(*all, 240, 120, false);
  EXPECT_TRUE(IsDark(drawn, 150, 100));  // every cell's lines
  for (int k = 0; k < 6; ++k) EXPECT_EQ(InkInCell(drawn, k / 2, k % 2), 0);

  // Without a column key the fixed text shows in as many cells as there are rows.
  all->SetTemplateTexts(u"FIX", u"=t");
  all->SetData(R"([{"t":"A"},{"t":"B"},{"t":"C"}])", Json::Value(), &source);
  drawn = DrawOnWhite(*all, 240, 120, false);
  int withText = 0;
  // The comparison is evaluated before the addition, so each cell with more than 5 dark pixels
  // counts once. The total is checked, not which cells hold the text.
  for (int k = 0; k < 6; ++k) withText += InkInCell(drawn, k / 2, k % 2) > 5;
  EXPECT_EQ(withText, 3);  // a format of kind 0 is not used

  f.linesHidden = 1;
  // A margin of 50 on both sides of a 100-dot cell leaves 0 dots. As the lines are hidden too, a
  // single dark pixel would mean that text escaped its cell.
  f.margin = 50;  // half the cell width: no room for text
  const auto narrow = MakeTextGrid(f);
  narrow->SetData(R"([{"t":"A"}])", Json::Value(), &source);
  EXPECT_EQ(CountDark(DrawOnWhite(*narrow, 240, 120, false)), 0);
}

TEST(TextGridElement, CellsDivideTheBoxAndBadCountsDrawNothing) {
  CellFields f;
  f.width = 100;
  f.columns = 3;
  f.rows = 1;
  f.fillAll = 1;
  const auto thirds = MakeTextGrid(f);
  // 100 / 3 is cut to 33, so three cells cover 99 dots and the last edge falls at 109, one dot
  // short of the box's edge at 110.
  EXPECT_EQ(thirds->CellWidthDots(), 33);
  const Bitmap drawn = DrawOnWhite(*thirds, 140, 120, false);
  EXPECT_TRUE(IsDark(drawn, 109, 50));   // the third cell ends at 10 + 99
  EXPECT_FALSE(IsDark(drawn, 112, 50));

  // One pair has zero rows and the other negative columns, so each count is tested while its
  // partner is valid.
  for (auto [rows, columns] : {std::pair{0, 2}, std::pair{3, -1}}) {
    CellFields bad;
    bad.rows = rows;
    bad.columns = columns;
    bad.fillAll = 1;
    const auto grid = MakeTextGrid(bad);
    EXPECT_EQ(CountDark(DrawOnWhite(*grid, 240, 120, false)), 0);
    std::string svg;
    grid->WriteSvg(svg);
    EXPECT_EQ(svg, "");
    // The picture must exist and be blank: a null one would also show no ink, so it is ruled out
    // before counting.
    const Bitmap white = PictureInBox(*grid, 200, 100);
    ASSERT_FALSE(white.IsNull());
    EXPECT_EQ(CountDark(white), 0);
  }
  // Hostile counts are visited only up to the bound.
  CellFields huge;
  // The product of these counts, about 4.6e18, does not fit 32 bits, and visiting that many cells
  // would not end in reasonable time.
  huge.rows = 0x7FFFFFFF;
  huge.columns = 0x7FFFFFFF;
  huge.fillAll = 1;
  const auto grid = MakeTextGrid(huge);
  // The bitmap is dropped on purpose; the call has to return, and DrawOnWhite itself expects an Ok
  // status.
  DrawOnWhite(*grid, 240, 120, false);
  EXPECT_EQ(grid->UsedLines(), orvane::kMaxGridLines);
}

// A page record of the template resolution, for the symbol grids' module sizes.
std::vector<uint8_t> PageAt(int32_t templateDpi) {
  kest::test::LfxBytesWriter page(196);
  page.I32(40, templateDpi);
  return page.bytes();
}

// The module width is stored in dots of the template resolution and so is not multiplied, whereas
// the bar height is a length and is.
std::unique_ptr<KBarcodeGrid> MakeBarcodeGrid(const CellFields& f, int32_t moduleWidth, int32_t barHeight,
                                              int32_t dpi = kDpi, int32_t templateDpi = kDpi,
                                              const char* symbology = "Code 128") {
  const std::vector<uint8_t> bytes =
      CellRecord(code::kBarcodeGrid, f).I32(72, moduleWidth).I32(76, barHeight * 10).Symbology(symbology).Text(288, "v").Bytes();
  const std::vector<uint8_t> page = PageAt(templateDpi);
  return std::make_unique<KBarcodeGrid>(dpi, page.data(), page.size(), bytes.data(), bytes.size());
}

// The part of a picture inside (x, y, w, h) on a white border of `pad` pixels.
Bitmap CellPicture(const Bitmap& b, int x, int y, int w, int h, int pad = 20) {
  Bitmap out(w + 2 * pad, h + 2 * pad);
  out.Fill(kest::gfx::kOpaqueWhite);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.SetPixel(i + pad, j + pad, b.GetPixel(x + i, y + j));
  return out;
}

TEST(BarcodeGridElement, EveryCellsSymbolReadsAsItsRow) {
  CellFields f;
  f.rows = 1;
  f.columns = 3;
  f.width = 600;
  f.height = 120;
  f.alignment = 1;
  const auto grid = MakeBarcodeGrid(f, 2, 80);
  FakeCellSource source;
  grid->SetData(R"([{"v":"A1"},{"v":"B2"}])", Json::Value(), &source);
  const Bitmap drawn = DrawOnWhite(*grid, 640, 160, true);
  const Bitmap bitmap = PictureInBox(*grid, 600, 120);
  const char* expected[] = {"A1", "B2", nullptr};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    // The crop drops the grid lines, which would disturb the reader: cell 1 starts at 210 and is
    // cut from 213 to 406. The element's own picture starts at its corner, so the offset of 10 is
    // absent below.
    const Bitmap cell = CellPicture(drawn, 10 + 200 * c + 3, 14, 194, 112);
    const Bitmap fromBitmap = CellPicture(bitmap, 200 * c + 3, 4, 194, 112);
    if (expected[c] == nullptr) {
      EXPECT_EQ(CountDark(cell), 0);
      continue;
    }
    EXPECT_EQ(ReadLinear(cell, LinearFormat::Code128).text, expected[c]);
    EXPECT_EQ(ReadLinear(fromBitmap, LinearFormat::Code128).text, expected[c]);
  }
}

TEST(BarcodeGridElement, NoSymbolsWithoutModuleBarHeightOrKnownName) {
  CellFields f;
  f.rows = 1;
  f.columns = 2;
  f.width = 400;
  f.height = 120;
  f.linesHidden = 1;
  FakeCellSource source;
  // Each grid lacks one thing: module width, bar height, a symbology name, or a known one. Hidden
  // lines make every dark pixel count as a symbol.
  for (const auto& grid : {MakeBarcodeGrid(f, 0, 80), MakeBarcodeGrid(f, 2, 0), MakeBarcodeGrid(f, 2, 80, kDpi, kDpi, ""),
                           MakeBarcodeGrid(f, 2, 80, kDpi, kDpi, "No Such Code")}) {
    grid->SetData(R"([{"v":"A1"},{"v":"B2"}])", Json::Value(), &source);
    EXPECT_EQ(CountDark(DrawOnWhite(*grid, 440, 160, false)), 0);
  }
  // A value its symbology refuses leaves that cell empty; the others still print.
  const auto ean = MakeBarcodeGrid(f, 2, 80, kDpi, kDpi, "EAN 13");
  // The first value has letters, which EAN-13 cannot encode; the second has twelve digits, the
  // thirteenth of the symbology being a check digit.
  ean->SetData(R"([{"v":"12AB"},{"v":"590123412345"}])", Json::Value(), &source);
  const Bitmap drawn = DrawOnWhite(*ean, 440, 160, false);
  EXPECT_EQ(CountDark(CellPicture(drawn, 10, 10, 200, 120, 0)), 0);
  EXPECT_GT(CountDark(CellPicture(drawn, 210, 10, 200, 120, 0)), 100);
}

TEST(BarcodeGridElement, ModuleWidthScalesToTheOutputResolution) {
  CellFields f;
  EXPECT_EQ(MakeBarcodeGrid(f, 2, 80, 203, 203)->moduleWidth, 2);
  // 600 / 203 is 2.96, so the expected 3 needs rounding; truncation would give 2.
  EXPECT_EQ(MakeBarcodeGrid(f, 2, 80, 300, 203)->moduleWidth, 3);   // MulDiv (2, 300, 203)
  // 100 / 300 rounds to 0, which would lose the symbol, so the result is raised to 1.
  EXPECT_EQ(MakeBarcodeGrid(f, 1, 80, 100, 300)->moduleWidth, 1);   // at least one dot
  // That minimum must not apply to a stored 0, which stands for no symbol.
  EXPECT_EQ(MakeBarcodeGrid(f, 0, 80, 300, 203)->moduleWidth, 0);   // still no symbols
}

// Offset 76 holds a module height in dots here, not the scaled bar height of the linear grid, and
// the data key sits at 304 instead of 288.
std::unique_ptr<KBarcode2DGrid> Make2DGrid(const CellFields& f, const char* symbology, int32_t moduleWidth,
                                           int32_t moduleHeight, int32_t qrVersion = 0, uint8_t allowLarger = 0) {
  const std::vector<uint8_t> bytes = CellRecord(code::kBarcode2DGrid, f)
                                         .U8(4, allowLarger)
                                         .I32(72, moduleWidth)
                                         .I32(76, moduleHeight)
                                         .I32(92, qrVersion)
                                         .Symbology(symbology)
                                         .Text(304, "v")
                                         .Bytes();
  const std::vector<uint8_t> page = PageAt(kDpi);
  return std::make_unique<KBarcode2DGrid>(kDpi, page.data(), page.size(), bytes.data(), bytes.size());
}

TEST(Barcode2DGridElement, EveryCellsSymbolReadsAsItsRowColumnByColumn) {
  struct Case {
    const char* symbology;
    MatrixFormat format;
  };
  for (const Case& c : {Case{"QR Code", MatrixFormat::Qr}, Case{"Data Matrix", MatrixFormat::DataMatrix}}) {
    SCOPED_TRACE(c.symbology);
    CellFields f;
    f.rows = 2;
    f.columns = 2;
    f.width = 300;
    f.height = 300;
    f.fillOrder = 1;
    f.alignment = 1;
    const auto grid = Make2DGrid(f, c.symbology, 4, 4);
    FakeCellSource source;
    grid->SetData(R"([{"v":"ROW-0"},{"v":"ROW-1"},{"v":"ROW-2"}])", Json::Value(), &source);
    const Bitmap bitmap = PictureInBox(*grid, 300, 300);
    // Column by column: (0,0) row 0, (1,0) row 1, (0,1) row 2, (1,1) empty.
    const struct {
      int r, c;
      const char* text;
    } cells[] = {{0, 0, "ROW-0"}, {1, 0, "ROW-1"}, {0, 1, "ROW-2"}, {1, 1, nullptr}};
    for (const auto& cell : cells) {
      // Cells are 150 dots square; cell (0, 1) is cut from x = 153 to 296 and y = 4 to 146, inside
      // its lines.
      const Bitmap picture = CellPicture(bitmap, cell.c * 150 + 3, cell.r * 150 + 4, 144, 143);
      if (cell.text == nullptr) {
        EXPECT_EQ(CountDark(picture), 0);
      } else {
        EXPECT_EQ(ReadMatrix(picture, c.format).bytes, cell.text) << cell.r << "," << cell.c;
      }
    }
  }
}

TEST(Barcode2DGridElement, ModuleHeightZeroOneDNamesAndSmallVersions) {
  CellFields f;
  f.rows = 1;
  f.columns = 1;
  f.width = 300;
  f.height = 300;
  f.linesHidden = 1;
  FakeCellSource source;
  // These 63 characters exceed the 25 alphanumeric ones that a version 1 QR symbol holds at its
  // lowest correction level.
  const std::string longRow = R"([{"v":"THIS TEXT IS FAR TOO LONG FOR A VERSION ONE SYMBOL OF ANY LEVEL"}])";
  for (const auto& grid : {Make2DGrid(f, "QR Code", 4, 0), Make2DGrid(f, "Code 128", 4, 4),
                           Make2DGrid(f, "QR Code", 2, 2, 1, 0)}) {
    grid->SetData(longRow, Json::Value(), &source);
    EXPECT_EQ(CountDark(DrawOnWhite(*grid, 340, 340, false)), 0);
  }
  // Only allowLarger differs from the last grid above, so the ink that appears is due to that
  // flag.
  const auto larger = Make2DGrid(f, "QR Code", 2, 2, 1, 1);
  larger->SetData(longRow, Json::Value(), &source);
  EXPECT_GT(CountDark(DrawOnWhite(*larger, 340, 340, false)), 100);
}

}  // namespace
