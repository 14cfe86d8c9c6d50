// Grids and panels built from template records through the ZPL element operations: one graphic of
// the element's size with room for its lines (2 dots, and the line width) at its place, its symbols
// read back by ZXing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "label/encoders/zpl/zpl_encoder.h"
#include "label/grid/k_barcode_2d_grid.h"
#include "label/grid/k_barcode_grid.h"
#include "label/grid/k_grid.h"
#include "label/grid/k_label_grid.h"
#include "label/nutrition/k_nutrition_facts.h"
#include "label/page/k_paper.h"
#include "tests/encoders/zpl/zpl_job_fixture.h"
#include "tests/label/grid_cell_fixture.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/zxing_dots.h"

namespace {

using namespace orvane;
using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

// Fills grids and panels from hand-built records and JSON rows, encodes them and checks where
// their graphics land. The value of a cell travels from the JSON row, through the field name
// stored in the record or the column list, into the bitmap; for the symbol grids it is decoded
// again and compared with the row. Output() returns the label with its header, so the tests search
// in it and cut it at the first ~DGR: before decoding. Record lengths are ten times the dots here
// as well.
constexpr int32_t kDpi = 254;

class ZplGrids : public encoders_test::ZplJob {
 protected:
  kest::test::FakeCellSource source;
  std::vector<uint8_t> page = std::vector<uint8_t>(196, 0);
};

// Shared fields of the repeated grids: one cell of w x h dots at (x, y), lines hidden.
LfxRecord OneCell(int32_t recordCode, int x, int y, int w, int h) {
  // The common block starts at byte 4 in a text grid and at byte 12 in the other grids.
  const size_t box = recordCode == code::kTextGrid ? 4 : 12;
  LfxRecord r = LfxRecord::Make(recordCode);
  r.U8(1, 1);
  const int32_t fields[] = {x * 10, y * 10, w * 10, h * 10, 1, 1, 0, 0, 0, 0, 0, 1, 0};
  // Thirteen values of 4 bytes end before byte 56 in a text grid and before byte 64 otherwise, so
  // the fields that callers add from byte 64 on do not overwrite them.
  for (size_t i = 0; i < std::size(fields); ++i) r.I32(box + 4 * i, fields[i]);
  return r;
}

using encoders_test::BlackDots;

TEST_F(ZplGrids, SymbolGridsAreGraphicsWhoseSymbolsRead) {
  // 254 fits in one byte, and the rest of the page record stays zero.
  page[40] = kDpi;  // the template resolution, low byte
  const std::vector<uint8_t> bars =
      OneCell(code::kBarcodeGrid, 20, 30, 400, 150).I32(72, 2).I32(76, 1000).Symbology("Code 128").Text(288, "v").Bytes();
  KBarcodeGrid barcodes(kDpi, page.data(), page.size(), bars.data(), bars.size());
  // The key v is the field name put into the record above, which is how the cell gets its text.
  barcodes.SetData(R"([{"v":"GRID-1"}])", Json::Value(), &source);
  encoder->EncodeBarcodeGrid(barcodes);
  std::string body = Output();
  // The cell is at (20, 30) and the margin is 2 dots on each side, which gives (18, 28) here and a
  // height of 150 + 4 = 154 below.
  EXPECT_NE(body.find("^FO18,28^"), std::string::npos);
  encoders_test::Dots dots = encoders_test::ReadZplDownload(body.substr(body.find("~DGR:")));
  ASSERT_TRUE(dots.ok);
  EXPECT_EQ(dots.height, 154);
  EXPECT_EQ(encoders_test::ReadSymbol(dots, ZXing::BarcodeFormat::Code128), "GRID-1");

  // Starts a new label, so that the first download in the next output is the QR grid and not the
  // bar codes again.
  encoder->BeginLabel();
  const std::vector<uint8_t> qr =
      OneCell(code::kBarcode2DGrid, 40, 50, 300, 300).I32(72, 6).I32(76, 6).Symbology("QR Code").Text(304, "v").Bytes();
  KBarcode2DGrid symbols(kDpi, page.data(), page.size(), qr.data(), qr.size());
  symbols.SetData(R"([{"v":"GRID-2D"}])", Json::Value(), &source);
  encoder->EncodeBarcode2DGrid(symbols);
  body = Output();
  EXPECT_NE(body.find("^FO38,48^"), std::string::npos);
  dots = encoders_test::ReadZplDownload(body.substr(body.find("~DGR:")));
  ASSERT_TRUE(dots.ok);
  EXPECT_EQ(dots.height, 304);
  EXPECT_EQ(encoders_test::ReadSymbol(dots, ZXing::BarcodeFormat::QRCode), "GRID-2D");
}

TEST_F(ZplGrids, TextGridDataGridAndPanelAreGraphicsOfTheirSize) {
  kest::test::LfxFont font;
  font.height = 200;
  const std::vector<uint8_t> text = OneCell(code::kTextGrid, 10, 10, 300, 60).Font(64, font).Text(206, "v").Bytes();
  KLabelGrid texts(kDpi, text.data(), text.size());
  texts.SetData(R"([{"v":"Lot 7"}])", Json::Value(), &source);
  encoder->EncodeLabelGrid(texts);

  const std::vector<uint8_t> grid =
      LfxRecord::Make(code::kDataGrid).Box(100, 1000, 3000, 300).I32(24, 1).I32(28, -1).I32(32, 20).Font(font).Bytes();
  KGrid data(kDpi, grid.data(), grid.size());
  const std::string columns = R"([{"Name":"Item","Value":"","DataSource":"v","Align":0,"Weight":1}])";
  // The DataSource of the column names the key that is looked up in each row of data.
  data.LoadColumns(columns.data(), columns.size());
  data.SetData(R"([{"v":"a"},{"v":"b"}])", Json::Value(), &source);
  encoder->EncodeGrid(data);

  const std::vector<uint8_t> facts =
      LfxRecord::Make(code::kNutritionFacts).Box(4000, 1000, 3000, 3000).I32(24, 20).Font(font).Bytes();
  KNutritionFacts panel(kDpi, facts.data(), facts.size());
  const std::string panelColumns = R"([{"Name":"A","Alias":"","DataSource":"p","Align":0,"Weight":1}])";
  panel.LoadColumns(panelColumns.data(), panelColumns.size());
  panel.SetData(R"([{"p":"x"}])", Json::Value(), &source);
  encoder->EncodeNutritionFacts(panel);

  const std::string body = Output();
  for (const char* place : {"^FO8,8^", "^FO6,96^", "^FO396,96^"}) EXPECT_NE(body.find(place), std::string::npos) << place;
  // The first graphic is the text grid's: its size with room for its lines, some ink.
  const encoders_test::Dots dots = encoders_test::ReadZplDownload(body.substr(body.find("~DGR:")));
  ASSERT_TRUE(dots.ok);
  EXPECT_EQ(dots.height, 64);
  EXPECT_GT(BlackDots(dots), 30);
  size_t downloads = 0;
  for (size_t at = body.find("~DGR:"); at != std::string::npos; at = body.find("~DGR:", at + 1)) ++downloads;
  // One graphic per element, even for the data grid with its two rows.
  EXPECT_EQ(downloads, 3u);
}

// Two ways to have nothing to draw: a grid whose columns were never loaded and a panel of width 0.
// The output still holds the label's header, so the test looks for a download and not for an empty
// string.
TEST_F(ZplGrids, GridsWithoutPictureWriteNothing) {
  const std::vector<uint8_t> grid = LfxRecord::Make(code::kDataGrid).Box(100, 100, 3000, 300).Bytes();
  KGrid noColumns(kDpi, grid.data(), grid.size());
  encoder->EncodeGrid(noColumns);
  const std::vector<uint8_t> facts = LfxRecord::Make(code::kNutritionFacts).Box(100, 100, 0, 3000).Bytes();
  KNutritionFacts noWidth(kDpi, facts.data(), facts.size());
  encoder->EncodeNutritionFacts(noWidth);
  EXPECT_EQ(Output().find("~DGR:"), std::string::npos);
}

}  // namespace
